# SPDX-License-Identifier: GPL-3.0-or-later
# tervano-calc.exe under Wine, through the same scripted tests as the Linux
# program, those that apply on Windows: a Linux command of its own starts it
# under Wine with the arguments given. Left out: the terminal, job control and
# locale groups (the console has a test of its own, below); closed_pipe (no
# SIGPIPE: a reader that has gone ends it with status 3); invalid_utf8 and
# long_lines, whose arguments Windows cannot carry (its command line is UTF-16
# and at most 32,767 characters long).
set(starter "#!/bin/sh\nexec")
foreach(teil IN LISTS TERVANO_WINDOWS_RUN)
    string(APPEND starter " '${teil}'")
endforeach()
string(APPEND starter " '$<TARGET_FILE:tervano-calc>' \"$@\"\n")
set(calc "${CMAKE_CURRENT_BINARY_DIR}/tervano-calc-wine")
file(GENERATE OUTPUT "${calc}" CONTENT "${starter}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                      WORLD_READ WORLD_EXECUTE)

add_test(NAME cli.formulas COMMAND ${CMAKE_COMMAND} -DCALC=${calc}
                                  -P ${CMAKE_CURRENT_SOURCE_DIR}/formulas_test.cmake)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(gruppe coprocess write_error read_error arguments paste_rule refused raw sources
               option_words usage)
    add_test(NAME cli.${gruppe}
             COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/unix_test.py ${calc}
                     ${gruppe} ${PROJECT_NAME} ${PROJECT_VERSION})
    set_tests_properties(cli.${gruppe} PROPERTIES TIMEOUT 600 ENVIRONMENT TERVANO_TEST_FRIST=60)
endforeach()
# A session at Wine's console, in a pty: the prompt, answers, Ctrl-C and the
# end. Wine is the test's own child, so that Ctrl-C at the terminal reaches it
# as it would from a person.
add_test(NAME cli.console_session
         COMMAND ${CMAKE_COMMAND} -E env ${TERVANO_WINDOWS_ENV} TERVANO_TEST_FRIST=60
                 ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/windows_console_test.py
                 ${TERVANO_WINE} $<TARGET_FILE:tervano-calc>)
set_tests_properties(cli.console_session PROPERTIES TIMEOUT 600)
tervano_label_tests(cli)
