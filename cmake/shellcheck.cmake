# SPDX-License-Identifier: GPL-3.0-or-later
# Every shell script of the checkout as shellcheck reads it, with the files
# they source: the *.sh files git tracks or would track, and .ci/run. Any
# finding fails. Run as:
#   cmake -DSOURCE_DIR=... -P shellcheck.cmake

cmake_minimum_required(VERSION 3.25)

find_program(shellcheck shellcheck)
find_program(git git)
if(NOT shellcheck OR NOT git)
    message(FATAL_ERROR "shellcheck or git is not installed (scripts/deps.sh test)")
endif()
execute_process(COMMAND "${git}" ls-files --cached --others --exclude-standard -- "*.sh" .ci/run
                WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE status OUTPUT_VARIABLE listed)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "git cannot list the scripts of ${SOURCE_DIR} (${status})")
endif()
string(REPLACE "\n" ";" listed "${listed}")
set(scripts "")
foreach(script IN LISTS listed)
    # A tracked file deleted in the checkout is no script any more.
    if(script AND EXISTS "${SOURCE_DIR}/${script}")
        list(APPEND scripts "${script}")
    endif()
endforeach()
list(LENGTH scripts count)
if(count EQUAL 0)
    message(FATAL_ERROR "no scripts found in ${SOURCE_DIR}")
endif()
# From the top of the checkout, where the scripts' `source=` directives start.
execute_process(COMMAND "${shellcheck}" --external-sources ${scripts}
                WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "shellcheck found faults in the scripts above (${status})")
endif()
message("shellcheck: ${count} scripts, no findings")
