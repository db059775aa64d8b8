# SPDX-License-Identifier: GPL-3.0-or-later
# A packager's build, checked after it was built (scripts/package.sh builds
# it with BUILD_TESTING off and GoogleTest and Python out of reach, so that
# asking for either would have been a configure error): the programs are the
# only executables built and no test is registered. Run as:
#   cmake -DBUILD_DIR=... -P without_tests.cmake

cmake_minimum_required(VERSION 3.25)

# Every executable file the build made, outside CMake's own scratch folders.
file(GLOB_RECURSE built LIST_DIRECTORIES false "${BUILD_DIR}/*")
set(programs "")
foreach(f IN LISTS built)
    if(f MATCHES "/CMakeFiles/" OR IS_SYMLINK "${f}")
        continue()
    endif()
    file(READ "${f}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46") # ELF
        get_filename_component(name "${f}" NAME)
        list(APPEND programs "${name}")
    endif()
endforeach()
list(SORT programs)
message("built: ${programs}")
if(NOT programs STREQUAL "Tervano;tervano-calc")
    message(FATAL_ERROR "expected only Tervano and tervano-calc, built: ${programs}")
endif()

execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" --test-dir "${BUILD_DIR}" -N
                OUTPUT_VARIABLE listing)
if(NOT listing MATCHES "Total Tests: 0")
    message(FATAL_ERROR "tests registered with BUILD_TESTING=OFF:\n${listing}")
endif()
message("no test registered")
