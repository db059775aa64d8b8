# SPDX-License-Identifier: GPL-3.0-or-later
# A packager's build: configures SOURCE_DIR into BUILD_DIR with BUILD_TESTING
# off and GoogleTest out of reach (asking for it would then be a configure
# error), builds everything and checks that the programs are the only
# executables built and that no test is registered. Run as:
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DGENERATOR=... -P without_tests.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${BUILD_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BUILD_DIR}" -G "${GENERATOR}"
                        -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
                        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
                        -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring with BUILD_TESTING=OFF failed:\n${err}")
endif()

cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --parallel ${jobs}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "building with BUILD_TESTING=OFF failed:\n${out}")
endif()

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
