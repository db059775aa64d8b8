# SPDX-License-Identifier: GPL-3.0-or-later
# Runs tervano-calc as a script would and checks its lines and exit codes.
# Called with -DCALC=<path to tervano-calc>.

function(expect_run name expected_rc expected_out)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc STREQUAL expected_rc)
        message(SEND_ERROR "${name}: exit status ${rc}, expected ${expected_rc}\n${err}")
    endif()
    if(NOT out STREQUAL expected_out)
        message(SEND_ERROR "${name}: printed\n[${out}]\nexpected\n[${expected_out}]")
    endif()
endfunction()

set(tab "\t")
expect_run("formulas as arguments" 0 " 11.5${tab}ok\n .001${tab}ok\n"
           "${CALC}" "2*(3+4)-5/2" "1E-3")
expect_run("one fault makes the status 1" 1 " 2${tab}ok\n2+(${tab}Fehlende schließende Klammer\n"
           "${CALC}" "1+1" "2+(")
expect_run("memory" 0 " 397.887357729738${tab}ok\n"
           "${CALC}" --memory " 12.5" "M*RHO/2")
expect_run("memory with =" 0 " 2E-05${tab}ok\n" "${CALC}" "--memory= 1E-05" "M*2")
expect_run("formula after --" 0 " 5${tab}ok\n" "${CALC}" -- "--5")
expect_run("a leading minus is a formula" 0 "-5${tab}ok\n" "${CALC}" "-5")
expect_run("unknown option" 2 "" "${CALC}" --bogus)
expect_run("--memory without text" 2 "" "${CALC}" --memory)

# A "-" and letters: the engine's names are formulas, other words no options.
expect_run("names and signs are formulas" 0 "-4${tab}ok\n-10${tab}ok\n-3.14159265358979${tab}ok\n"
    "${CALC}" -M --memory 4 -5*2 -pi)
expect_run("an option-like word" 2 "" "${CALC}" -e 1+1)
expect_run("formula -e after --" 0 " 0${tab}ok\n" "${CALC}" -- -e)
# "-" and "-f": standard input and files, in the order given.
set(input "${CMAKE_CURRENT_BINARY_DIR}/cli_input.txt")
set(datei "${CMAKE_CURRENT_BINARY_DIR}/cli_datei.txt")
file(WRITE "${input}" "5*5\n")
file(WRITE "${datei}" "2^10\n")
expect_run("- and -f" 0 " 1${tab}ok\n 25${tab}ok\n 1024${tab}ok\n"
    "${CALC}" 1 - -f "${datei}" INPUT_FILE "${input}")
expect_run("a missing file" 3 "" "${CALC}" 1 -f "${datei}.fehlt")

# Standard input: one formula a line, CR dropped, last line without LF, UTF-8,
# each line with the rule for pasted text.
file(WRITE "${input}" "2,5\r\nsin(100)\n\nû(16)\n10^305")
expect_run("standard input" 1
    " 2.5${tab}ok\n 1${tab}ok\n 0${tab}ok\n 4${tab}ok\n10^305${tab}Überlauf\n"
    "${CALC}" INPUT_FILE "${input}")

# A byte order mark at the start of the input is no part of the formula.
string(ASCII 239 187 191 bom)
file(WRITE "${input}" "${bom}1+1\n")
expect_run("byte order mark" 0 " 2${tab}ok\n" "${CALC}" INPUT_FILE "${input}")

execute_process(COMMAND "${CALC}" --help RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "tervano-calc \\[--raw\\] \\[--memory TEXT\\]")
    message(SEND_ERROR "--help: status ${rc}, printed [${out}]")
endif()
