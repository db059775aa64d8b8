# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a validator on a generated file; skips with a message if the tool is
# not installed. Run as:
#   cmake -DTOOL=name "-DARGS=arg;arg" -DFILE=path [-DALLOW=text] -P validate.cmake
# Any output beyond the tool's own success line counts as a fault, so hints
# and warnings do not slip through. ALLOW names one hint (I:) that the
# installed tool gives because it predates an element, never a warning.

cmake_minimum_required(VERSION 3.25)

find_program(tool_path "${TOOL}")
if(NOT tool_path)
    message("SKIP: ${TOOL} is not installed")
    return()
endif()

execute_process(COMMAND "${tool_path}" ${ARGS} "${FILE}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(STRIP "${out}${err}" said)
set(remaining "${said}")
if(ALLOW)
    string(REGEX REPLACE "I: [^\n]*: ${ALLOW}\n*" "" remaining "${remaining}")
    string(REGEX REPLACE "(Validation was successful): infos: 1$" "\\1" remaining "${remaining}")
endif()
# The tick in front of the success line is "?" without a UTF-8 locale.
string(REGEX REPLACE "^[^A-Za-z]*Validation was successful\\.?$" "" remaining "${remaining}")
if(NOT status EQUAL 0 OR NOT remaining STREQUAL "")
    message(FATAL_ERROR "${TOOL} rejects ${FILE} (${status}):\n${said}")
endif()
message("${TOOL}: ${FILE} is valid")
