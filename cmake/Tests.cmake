# SPDX-License-Identifier: GPL-3.0-or-later
# What the components' tests share. Included by the top level when
# BUILD_TESTING is on.

# Gives every test the calling directory has added the label of its
# component, and has it wait for build.current. Call it at the end of a
# tests/CMakeLists.txt.
function(tervano_label_tests label)
    get_property(tests DIRECTORY PROPERTY TESTS)
    if(tests)
        set_property(TEST ${tests} APPEND PROPERTY LABELS ${label})
        set_property(TEST ${tests} APPEND PROPERTY FIXTURES_REQUIRED tervano_built)
    endif()
endfunction()

# ctest builds the tree first, so that it always runs test programs built
# from the source as it is now, even when the source has changed since the
# last build. CTest adds it to any selection (-R, -L) that needs it.
cmake_host_system_information(RESULT _tervano_jobs QUERY NUMBER_OF_LOGICAL_CORES)
add_test(NAME build.current
         COMMAND "${CMAKE_COMMAND}" --build "${PROJECT_BINARY_DIR}" --config $<CONFIG>
                 --parallel ${_tervano_jobs})
set_tests_properties(build.current PROPERTIES
    FIXTURES_SETUP tervano_built LABELS "engine;cli;ui;resources" TIMEOUT 3600)

if(WIN32 AND CMAKE_CROSSCOMPILING)
    include("${CMAKE_CURRENT_LIST_DIR}/windows/Wine.cmake")
    return()
endif()

# A de_DE.UTF-8 locale built into the build tree, for the tests that check a
# decimal-comma locale changes nothing; no system locale needs generating.
set(TERVANO_LOCALE_DIR "${PROJECT_BINARY_DIR}/locale")
add_test(NAME setup.german_locale
         COMMAND "${CMAKE_COMMAND}" "-DOUT=${TERVANO_LOCALE_DIR}"
                 -P "${CMAKE_CURRENT_LIST_DIR}/deutsche_locale.cmake")
set_tests_properties(setup.german_locale PROPERTIES
    FIXTURES_SETUP tervano_de_locale LABELS "engine;cli;ui")

# Every shell script as shellcheck reads it.
add_test(NAME scripts.shellcheck
         COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
                 -P "${CMAKE_CURRENT_LIST_DIR}/shellcheck.cmake")
set_tests_properties(scripts.shellcheck PROPERTIES LABELS scripts)
