# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the staged tree of the Debian
# package, before it is packed: adds the copyright file, the changelog and,
# from Debian 13 on, lintian's overrides, compresses the manual pages with
# gzip -9n and strips the compilers' notes from the programs, as Debian wants
# them, and dates the package. `cmake --install` keeps plain pages, which man
# reads just as well, and no Debian files.

if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
if(NOT CPACK_TERVANO_GZIP)
    message(FATAL_ERROR "gzip was not found when the build was configured")
endif()

# CPack gives every member of the package this time (the release date)
# instead of the files' own, unless the caller has chosen one.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_TERVANO_SOURCE_DATE_EPOCH}")
endif()

set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${root}")
    message(FATAL_ERROR "no staged tree at ${root}")
endif()

# gzip -9n: best compression, and neither the name nor the time in the
# header, so the same page gives the same bytes.
function(compress file)
    execute_process(COMMAND "${CPACK_TERVANO_GZIP}" -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

set(doc "${root}/${CPACK_TERVANO_DATADIR}/doc/${CPACK_TERVANO_PACKAGE}")
file(COPY "${CPACK_TERVANO_DEBIAN_DIR}/copyright" "${CPACK_TERVANO_DEBIAN_DIR}/changelog"
     DESTINATION "${doc}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# Lintian reads a package's overrides from a file named after it.
if(CPACK_TERVANO_DEB_OVERRIDES)
    set(overrides "${root}/${CPACK_TERVANO_DATADIR}/lintian/overrides")
    file(MAKE_DIRECTORY "${overrides}")
    file(COPY_FILE "${CPACK_TERVANO_DEBIAN_DIR}/lintian-overrides"
         "${overrides}/${CPACK_TERVANO_PACKAGE}")
    file(CHMOD "${overrides}/${CPACK_TERVANO_PACKAGE}"
         PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
# A native package (no Debian revision in its version) has changelog.gz.
compress("${doc}/changelog")

# Pages first, then links to pages, which must point at the compressed names.
file(GLOB_RECURSE pages LIST_DIRECTORIES false "${root}/${CPACK_TERVANO_MANDIR}/*")
foreach(page IN LISTS pages)
    if(NOT IS_SYMLINK "${page}" AND NOT page MATCHES "\\.gz$")
        compress("${page}")
    endif()
endforeach()
foreach(page IN LISTS pages)
    if(IS_SYMLINK "${page}" AND NOT page MATCHES "\\.gz$")
        file(READ_SYMLINK "${page}" target)
        file(REMOVE "${page}")
        file(CREATE_LINK "${target}.gz" "${page}.gz" SYMBOLIC)
    endif()
endforeach()

# CPACK_STRIP_FILES has stripped the programs; the compilers' version notes
# (.comment, .note) are of no use either, and Debian's own tools drop them.
if(CPACK_TERVANO_STRIP)
    file(GLOB programs LIST_DIRECTORIES false "${root}/${CPACK_TERVANO_BINDIR}/*")
    foreach(program IN LISTS programs)
        file(READ "${program}" magic LIMIT 4 HEX)
        if(NOT IS_SYMLINK "${program}" AND magic STREQUAL "7f454c46")
            execute_process(COMMAND "${CPACK_TERVANO_STRIP}" --remove-section=.comment
                                    --remove-section=.note "${program}"
                            COMMAND_ERROR_IS_FATAL ANY)
        endif()
    endforeach()
endif()
