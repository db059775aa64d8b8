# SPDX-License-Identifier: GPL-3.0-or-later
# What the components' tests share. Included by the top level when
# BUILD_TESTING is on.

# Gives every test the calling directory has added the label of its
# component. Call it at the end of a tests/CMakeLists.txt.
function(tervano_label_tests label)
    get_property(tests DIRECTORY PROPERTY TESTS)
    if(tests)
        set_property(TEST ${tests} APPEND PROPERTY LABELS ${label})
    endif()
endfunction()

# A de_DE.UTF-8 locale built into the build tree, for the tests that check a
# decimal-comma locale changes nothing; no system locale needs generating.
set(TERVANO_LOCALE_DIR "${PROJECT_BINARY_DIR}/locale")
add_test(NAME setup.german_locale
         COMMAND "${CMAKE_COMMAND}" "-DOUT=${TERVANO_LOCALE_DIR}"
                 -P "${CMAKE_CURRENT_LIST_DIR}/deutsche_locale.cmake")
set_tests_properties(setup.german_locale PROPERTIES
    FIXTURES_SETUP tervano_de_locale LABELS "engine;cli;ui")

# A packager's build: with BUILD_TESTING off it must configure without
# GoogleTest and build no test program.
add_test(NAME build.without_tests
         COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
                 "-DBUILD_DIR=${PROJECT_BINARY_DIR}/without-tests"
                 "-DGENERATOR=${CMAKE_GENERATOR}"
                 -P "${CMAKE_CURRENT_LIST_DIR}/without_tests.cmake")
set_tests_properties(build.without_tests PROPERTIES LABELS slow TIMEOUT 900)
