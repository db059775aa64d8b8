# SPDX-License-Identifier: GPL-3.0-or-later
# Signs one file as sign.cmake does, in script mode:
#   cmake -DCPACK_TERVANO_OSSLSIGNCODE=... -DFILE=... -DDESCRIPTION=... -P sign-file.cmake
# makensis runs it on the uninstaller before it embeds it in the setup
# program (!uninstfinalize), so that the uninstaller is signed as well.
include("${CMAKE_CURRENT_LIST_DIR}/sign.cmake")
tervano_sign("${FILE}" "${DESCRIPTION}")
