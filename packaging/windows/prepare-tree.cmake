# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on each staged tree of the Windows
# packages before it is packed: the programs are signed here, when a
# certificate is given (see sign.cmake), so that the zip, the setup program
# and the MSI all carry signed programs; and the packages are dated.

# CPack gives every member of the zip this time (the release date) instead of
# the files' own, unless the caller has chosen one.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_TERVANO_SOURCE_DATE_EPOCH}")
endif()
# A zip keeps local times: UTC, whatever the build machine's zone.
set(ENV{TZ} UTC)

include("${CMAKE_CURRENT_LIST_DIR}/sign.cmake")
foreach(program IN LISTS CPACK_TERVANO_PROGRAMS)
    file(GLOB_RECURSE found "${CPACK_TEMPORARY_DIRECTORY}/${program}")
    list(LENGTH found count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "${program}: found ${count} times in ${CPACK_TEMPORARY_DIRECTORY}")
    endif()
    tervano_sign("${found}" "${CPACK_TERVANO_TITLE}")
endforeach()

# The MSI's cabinet keeps each file's time as the file has it: the release
# date for all, signed or not.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
execute_process(COMMAND touch -d "@${CPACK_TERVANO_SOURCE_DATE_EPOCH}" -- ${staged}
                COMMAND_ERROR_IS_FATAL ANY)
