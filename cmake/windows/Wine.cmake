# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of a Windows build made on Linux run their Windows programs under
# Wine, each test naming Wine in its own command. Wine is never set as the
# tree's emulator: CMake would put it in front of every Linux tool a test
# starts (Python, the shell), and Wine answers 0 for a Linux program it does
# not run.
#
# TERVANO_WINDOWS_RUN is the command prefix for a test's Windows program:
# Wine with a prefix of the tree's own, the Qt and MinGW libraries on its
# path and no debug chatter. scripts/windows.sh makes the prefix before the
# tests run.

find_program(TERVANO_WINE NAMES wine64 wine PATHS /usr/lib/wine REQUIRED)
set(TERVANO_WINE_PREFIX "${PROJECT_BINARY_DIR}/wine-prefix")
set(TERVANO_WINE_PREFIX_X11 "${PROJECT_BINARY_DIR}/wine-prefix-x11")

# A Linux folder as Wine's Z: drive names it.
function(tervano_wine_path out unix)
    string(REPLACE "/" "\\" pfad "${unix}")
    set(${out} "Z:${pfad}" PARENT_SCOPE)
endfunction()

set(_dirs "")
# Qt's libraries only for the window program: a build of the engine and
# tervano-calc alone needs no Qt for Windows.
if(TERVANO_BUILD_UI)
    find_package(Qt6 6.4 REQUIRED COMPONENTS Core)
    get_target_property(_qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
    if(NOT _qt_core)
        get_target_property(_qt_core Qt6::Core IMPORTED_LOCATION)
    endif()
    get_filename_component(_qt_bin "${_qt_core}" DIRECTORY)
    list(APPEND _dirs "${_qt_bin}")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/MinGWRuntime.cmake")
tervano_mingw_runtime(_mingw_dlls)
set(_wine_path "")
foreach(dll IN LISTS _mingw_dlls)
    get_filename_component(dir "${dll}" DIRECTORY)
    list(APPEND _dirs "${dir}")
endforeach()
list(REMOVE_DUPLICATES _dirs)
foreach(dir IN LISTS _dirs)
    tervano_wine_path(w "${dir}")
    list(APPEND _wine_path "${w}")
endforeach()
string(REPLACE ";" "\\;" _wine_path "${_wine_path}")

# The environment and the command prefix for a Wine prefix of its own (a test whose program talks
# to an X server of its own needs one: Wine's desktop, which holds the
# clipboard, belongs to the X server of the prefix's first program).
function(tervano_windows_env out prefix)
    set(${out} "WINEPREFIX=${prefix}" "WINEDEBUG=-all" "WINEPATH=${_wine_path}"
        "WINEDLLOVERRIDES=winemenubuilder.exe=d" PARENT_SCOPE)
endfunction()
function(tervano_windows_run out prefix)
    tervano_windows_env(env "${prefix}")
    set(${out} "${CMAKE_COMMAND}" -E env "${env}" "${TERVANO_WINE}" PARENT_SCOPE)
endfunction()
tervano_windows_run(TERVANO_WINDOWS_RUN "${TERVANO_WINE_PREFIX}")
# The same environment alone, for a test that starts Wine itself: one that
# must be Wine's parent, with no program between them.
tervano_windows_env(TERVANO_WINDOWS_ENV "${TERVANO_WINE_PREFIX}")
