# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the de_DE.UTF-8 locale into OUT for the German-locale tests, so the
# tests do not depend on the system's generated locales. Fails when it cannot
# (localedef comes with the C library, its sources with the Debian package
# locales, which the test command installs), and the tests that need the
# locale then do not run.
find_program(LOCALEDEF localedef)
if(NOT LOCALEDEF)
    message(FATAL_ERROR "localedef is missing (scripts/deps.sh test)")
endif()
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${LOCALEDEF}" -i de_DE -f UTF-8 "${OUT}/de_DE.UTF-8"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "localedef could not build de_DE.UTF-8 (${rc}; the Debian package "
                        "locales has its sources):\n${out}")
endif()
