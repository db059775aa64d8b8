# SPDX-License-Identifier: GPL-3.0-or-later
# How the installed folder is handed out: `cpack` in the build tree makes
#   <title>-<version>-win64.zip  the portable folder (CPack's ZIP)
#   <title>-<version>-win64.exe  the setup program (NSIS)
#   <title>-<version>-win64.msi  the MSI, for all users (wixl)
# The setup program and the MSI are made by packaging/windows/pack.cmake from
# templates of our own (CPack's External generator), so that both install the
# one sorted list of files in one order, and the setup program has the single
# install scope we want, which CPack's stock NSIS script cannot give.
# Included by WindowsPackaging.cmake after every install rule.

find_program(TERVANO_MAKENSIS makensis REQUIRED)
find_program(TERVANO_WIXL wixl REQUIRED)
# Debian's, with its olefile (the MSI's summary, see msi_summary.py).
find_program(TERVANO_PYTHON3 python3 HINTS /usr/bin REQUIRED)
# Only needed when something is signed (see packaging/windows/sign.cmake).
find_program(TERVANO_OSSLSIGNCODE osslsigncode)

# The setup program, its uninstaller and the MSI's start-menu entry show the
# program's full icon (TERVANO_SETUP_ICON, made with the program's resources).
# The MSI's upgrade code: the same for every version of the program, for ever,
# so that Windows Installer knows a newer one as the same product. Never change it.
set(TERVANO_UPGRADE_CODE "840E29D9-3577-432C-9C3D-5F3610513466")

set(CPACK_GENERATOR "ZIP;External")
set(CPACK_PACKAGE_NAME "${TERVANO_TITLE}")
set(CPACK_PACKAGE_VENDOR "${TERVANO_COMPANY_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${TERVANO_FILE_DESCRIPTION}")
set(CPACK_PACKAGE_FILE_NAME "${TERVANO_TITLE}-${PROJECT_VERSION}-win64")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# The one component, so that CMake lists what cpack installs apart from the
# user's own install_manifest.txt.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME};/")
set(CPACK_STRIP_FILES ON)

set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT "${PROJECT_SOURCE_DIR}/packaging/windows/pack.cmake")
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/packaging/windows/prepare-tree.cmake")

# What the scripts above read.
set(CPACK_TERVANO_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_TERVANO_TITLE "${TERVANO_TITLE}")
set(CPACK_TERVANO_COMPANY "${TERVANO_COMPANY_NAME}")
set(CPACK_TERVANO_COPYRIGHT "${TERVANO_LEGAL_COPYRIGHT}")
set(CPACK_TERVANO_DESCRIPTION "${TERVANO_FILE_DESCRIPTION}")
set(CPACK_TERVANO_COMMENTS "${TERVANO_COMMENTS}")
set(CPACK_TERVANO_SETUP_ICON "${TERVANO_SETUP_ICON}")
set(CPACK_TERVANO_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_TERVANO_UPGRADE_CODE "${TERVANO_UPGRADE_CODE}")
set(CPACK_TERVANO_SOURCE_DATE_EPOCH "${TERVANO_SOURCE_DATE_EPOCH}")
set(CPACK_TERVANO_PROGRAMS "${TERVANO_TITLE}.exe" "tervano-calc.exe")
set(CPACK_TERVANO_MAKENSIS "${TERVANO_MAKENSIS}")
set(CPACK_TERVANO_WIXL "${TERVANO_WIXL}")
set(CPACK_TERVANO_PYTHON3 "${TERVANO_PYTHON3}")
set(CPACK_TERVANO_OSSLSIGNCODE "${TERVANO_OSSLSIGNCODE}")
# The values reach the scripts as they are written here.
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
