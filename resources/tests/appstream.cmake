# SPDX-License-Identifier: GPL-3.0-or-later
# What AppStream's tools may say of the metainfo, for validate.cmake; included
# by the tests that run them.
#
# The maker is named twice: AppStream 0.16 (Debian 12) does not know the
# <developer> element yet, AppStream 1.0 (Debian 13) finds <developer_name>
# out of date; each says so as a hint, and each element serves the software
# centres of its release. AppStream 1.0 also warns that no homepage is given:
# the program has none, and an invented address would send users astray.
set(APPSTREAM_ALLOW "unknown-tag developer" developer-name-tag-deprecated)
set(APPSTREAM_WARN_SINCE 1.0)
set(APPSTREAM_WARN url-homepage-missing)
