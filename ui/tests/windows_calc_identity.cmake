# SPDX-License-Identifier: GPL-3.0-or-later
# The version block of tervano-calc.exe, read back with windres as a resource
# script: German, code page 1200, its own file name and the product's version.
#   cmake -DWINDRES=... -DEXE=... -DFILENAME=... -DVERSION=... -P windows_calc_identity.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${WINDRES}" -i "${EXE}" -O rc OUTPUT_VARIABLE rc RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "windres could not read the resources of ${EXE} (${status})")
endif()
foreach(erwartet "BLOCK \"040704b0\"" "VALUE \"Translation\", 0x407, 1200"
                 "VALUE \"OriginalFilename\", \"${FILENAME}\""
                 "VALUE \"FileVersion\", \"${VERSION}\"")
    string(TOLOWER "${rc}" klein)
    string(TOLOWER "${erwartet}" erwartet_klein)
    string(FIND "${klein}" "${erwartet_klein}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "not in the version block of ${EXE}: ${erwartet}\n${rc}")
    endif()
endforeach()
message("version block of ${FILENAME}: found")
