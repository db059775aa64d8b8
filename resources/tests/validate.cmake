# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a validator on a generated file; fails if the tool is not installed
# (the test command installs it). Run as:
#   cmake -DTOOL=name "-DARGS=arg;arg" -DFILE=path [-DALLOW=tag;tag]
#         [-DWARN_SINCE=version -DWARN=tag] -P validate.cmake
# Any output beyond the tool's own summary line counts as a fault, so hints
# and warnings do not slip through. ALLOW names hints (I:) that one version
# of the tool or another gives for an element it does not know yet or no
# longer likes; WARN names the one warning (W:) tolerated from the tool's
# version WARN_SINCE on, where the tool asks for something the project
# cannot honestly give.

cmake_minimum_required(VERSION 3.25)

find_program(tool_path "${TOOL}")
if(NOT tool_path)
    message(FATAL_ERROR "${TOOL} is not installed (scripts/deps.sh test)")
endif()

execute_process(COMMAND "${tool_path}" ${ARGS} "${FILE}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(STRIP "${out}${err}" said)
set(remaining "${said}")
foreach(tag IN LISTS ALLOW)
    string(REGEX REPLACE "[ \t]*I: [^\n]*: ${tag}\n*" "" remaining "${remaining}")
endforeach()
set(tolerated FALSE)
if(WARN)
    execute_process(COMMAND "${tool_path}" --version OUTPUT_VARIABLE version_text)
    string(REGEX MATCH "[0-9]+\\.[0-9.]+" version "${version_text}")
    if(version VERSION_GREATER_EQUAL WARN_SINCE AND remaining MATCHES "W: [^\n]*: ${WARN}\n*")
        string(REGEX REPLACE "[ \t]*W: [^\n]*: ${WARN}\n*" "" remaining "${remaining}")
        set(tolerated TRUE)
    endif()
endif()
# A tree's report names each file it checked on a line of its own.
string(REGEX REPLACE "(^|\n)[^ \t\n:]+\\.xml\n" "\\1" remaining "${remaining}")
string(STRIP "${remaining}" remaining)
# The summary: it counts what was allowed too. The tick in front of it is "?"
# without a UTF-8 locale.
string(REGEX REPLACE "^[^A-Za-z]*Validation (was successful|failed)[^\n]*$" "" remaining
       "${remaining}")
# Only the tolerated warning may make the tool fail.
if(tolerated AND status EQUAL 3)
    set(status 0)
endif()
if(NOT status EQUAL 0 OR NOT remaining STREQUAL "")
    message(FATAL_ERROR "${TOOL} rejects ${FILE} (${status}):\n${said}")
endif()
message("${TOOL}: ${FILE} is valid")
