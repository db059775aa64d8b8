# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program as it is handed out: one folder with both programs, the
# Qt and MinGW libraries they load, the windows platform plugin, Qt's German
# texts and a qt.conf; `cpack` makes a portable zip of it and an NSIS setup
# program (64-bit, for the current user, no administrator rights asked).
# Included by the top level for a Windows build, after every install rule.

if(NOT TERVANO_BUILD_UI)
    message(STATUS "Windows packages: need the window program (TERVANO_BUILD_UI)")
    return()
endif()

# --- What the programs load -----------------------------------------------------
# Qt's libraries and the platform plugin, from the Qt the build links.
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core Qt6::Gui Qt6::Widgets
        RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin
        LIBRARY DESTINATION "${CMAKE_INSTALL_BINDIR}/platforms")

# MinGW's run time, which Qt's libraries and the window program link.
include("${CMAKE_CURRENT_LIST_DIR}/windows/MinGWRuntime.cmake")
tervano_mingw_runtime(mingw_dlls)
install(FILES ${mingw_dlls} DESTINATION "${CMAKE_INSTALL_BINDIR}")

# Qt's own German texts (the formula box's context menu), the catalogue the
# program loads. They are platform-independent: the build machine's serve.
find_file(TERVANO_QT_DE_QM qtbase_de.qm PATHS /usr/share/qt6/translations NO_CMAKE_FIND_ROOT_PATH
          NO_DEFAULT_PATH)
if(NOT TERVANO_QT_DE_QM)
    message(FATAL_ERROR "qtbase_de.qm not found (Debian package qt6-translations-l10n)")
endif()
install(FILES "${TERVANO_QT_DE_QM}" DESTINATION "${CMAKE_INSTALL_BINDIR}/translations")

# The libraries come with their symbol tables (libstdc++ with its debugging
# data: 23 MB instead of 2); what is handed out needs none of it.
install(CODE "
    file(GLOB_RECURSE _bibliotheken \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
    foreach(_b IN LISTS _bibliotheken)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${_b}\"
                        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()")

# Qt takes its folders from the place of its core library unless told; here
# everything is in the program's folder.
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/qt.conf" "[Paths]\nPrefix = .\nTranslations = translations\n")
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/qt.conf" DESTINATION "${CMAKE_INSTALL_BINDIR}")

# --- Zip and setup program --------------------------------------------------------
set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_PACKAGE_NAME "${TERVANO_TITLE}")
set(CPACK_PACKAGE_VENDOR "${TERVANO_COMPANY_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${TERVANO_FILE_DESCRIPTION}")
set(CPACK_PACKAGE_FILE_NAME "${TERVANO_TITLE}-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${TERVANO_TITLE}")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "${TERVANO_TITLE}")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# The one component, so that CMake lists what cpack installs apart from the
# user's own install_manifest.txt.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME};/")
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")

# Start menu: the window program, with the icon it carries.
set(CPACK_PACKAGE_EXECUTABLES "${TERVANO_TITLE}" "${TERVANO_TITLE}")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ".")
set(CPACK_NSIS_INSTALLED_ICON_NAME "${TERVANO_TITLE}.exe")
set(CPACK_NSIS_MUI_ICON "${TERVANO_ICON_FILE}")
set(CPACK_NSIS_MUI_UNIICON "${TERVANO_ICON_FILE}")
set(CPACK_NSIS_DISPLAY_NAME "${TERVANO_TITLE} ${PROJECT_VERSION}")
set(CPACK_NSIS_PACKAGE_NAME "${TERVANO_TITLE} ${PROJECT_VERSION}")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# A 64-bit setup program that installs into the user's own program folder,
# %LOCALAPPDATA%\Programs, so that no administrator is needed. The generator's
# script moves a default folder elsewhere by the account type (to the
# documents for a plain user); an install folder set apart from its default
# root keeps it where it is. (For an administrator the start-menu entry and
# the uninstall record still go to all users: the script decides that.)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DEFINES "  Target amd64-unicode
  RequestExecutionLevel user
  InstallDir \"$LOCALAPPDATA\\Programs\\${TERVANO_TITLE}\"")
# The values reach the script as they are written here.
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
