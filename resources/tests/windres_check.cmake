# SPDX-License-Identifier: GPL-3.0-or-later
# Compiles the generated resource script with windres and runs the checker on
# the result. Run as:
#   cmake -DWINDRES=... -DCPP=... -DRC=... -DRES=... -DCHECKER=... -DICO=...
#         -DFULL_ICO=... -DEXPECTED=... -DDUMP=... -DEXPECT=PASS|FAIL
#         -P windres_check.cmake
# With -DEXE=PROGRAM instead of RC and CPP, the resources are taken out of a
# built Windows program. CHECKER may be a command (a list).
# EXPECT=FAIL is for a deliberately broken script: it must still compile, and
# the checker must reject it (exit status 1, not a crash or usage error).

cmake_minimum_required(VERSION 3.25)

# Nothing stale may stand in for what this run reads back.
if(DUMP AND NOT DUMP STREQUAL "-")
    file(REMOVE "${DUMP}")
endif()

if(EXE)
    # By way of a script: windres writes an executable's resources straight
    # to a .res without their languages, but keeps them in a script.
    execute_process(COMMAND "${WINDRES}" -i "${EXE}" -o "${RES}.rc" -O rc RESULT_VARIABLE status)
    if(status EQUAL 0)
        execute_process(COMMAND "${WINDRES}" -i "${RES}.rc" -o "${RES}" -O res
                        RESULT_VARIABLE status)
    endif()
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "windres could not read the resources of ${EXE} (${status})")
    endif()
else()
    if(NOT WINDRES OR NOT CPP)
        message(FATAL_ERROR "windres or a C preprocessor is not installed (scripts/deps.sh test)")
    endif()
    execute_process(
        COMMAND "${WINDRES}" "--preprocessor=${CPP}" -i "${RC}" -o "${RES}" -O res
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "windres could not compile ${RC} (${status})")
    endif()
endif()

execute_process(COMMAND ${CHECKER} "${RES}" "${ICO}" "${EXPECTED}" "${DUMP}" "${FULL_ICO}"
                RESULT_VARIABLE status)
if(EXPECT STREQUAL "FAIL")
    if(status EQUAL 0)
        message(FATAL_ERROR "the checker accepted the broken script ${RC}")
    elseif(NOT status EQUAL 1)
        message(FATAL_ERROR "the checker did not run properly (${status})")
    endif()
    message("rejected as it should be")
elseif(NOT status EQUAL 0)
    message(FATAL_ERROR "the resources differ from the identity (${status})")
endif()
