# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program as it is handed out: one folder with both programs, the
# Qt and MinGW libraries they load, the windows platform plugin, Qt's German
# texts and a qt.conf; `cpack` makes a portable zip of it, a setup program and
# an MSI (see windows/Packages.cmake).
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

# --- Zip, setup program and MSI -------------------------------------------------
include("${CMAKE_CURRENT_LIST_DIR}/windows/Packages.cmake")
