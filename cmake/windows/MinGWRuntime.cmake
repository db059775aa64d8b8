# SPDX-License-Identifier: GPL-3.0-or-later
# MinGW's run-time libraries, which Qt's libraries and the window program
# load, from the compiler that built them: what the packages ship and what
# Wine needs on its path for the tests.

# Sets out to the full paths of libgcc, libstdc++ and libwinpthread.
function(tervano_mingw_runtime out)
    set(pfade "")
    foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                        OUTPUT_VARIABLE pfad OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${pfad}")
            # libwinpthread lies beside the MinGW libraries, not the compiler's.
            find_file(TERVANO_MINGW_${dll} ${dll} PATHS "/usr/${TERVANO_MINGW_TRIPLE}/lib"
                      NO_DEFAULT_PATH)
            set(pfad "${TERVANO_MINGW_${dll}}")
        endif()
        # The compiler may answer with a path through "..": the plain one.
        get_filename_component(pfad "${pfad}" ABSOLUTE)
        if(NOT EXISTS "${pfad}")
            message(FATAL_ERROR "MinGW run time ${dll} not found")
        endif()
        list(APPEND pfade "${pfad}")
    endforeach()
    set(${out} "${pfade}" PARENT_SCOPE)
endfunction()
