# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the de_DE.UTF-8 locale into OUT for the German-locale test, so the
# test does not depend on the system's generated locales. Never fails: the
# test skips itself when the locale is not there (no localedef, or no locale
# sources from the Debian package locales).
find_program(LOCALEDEF localedef)
if(NOT LOCALEDEF)
    message(STATUS "localedef missing; the German-locale test will skip")
    return()
endif()
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${LOCALEDEF}" -i de_DE -f UTF-8 "${OUT}/de_DE.UTF-8"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0)
    message(STATUS "localedef failed (${rc}); the German-locale test will skip")
endif()
