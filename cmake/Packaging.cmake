# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in a build directory makes
# <package>_<version>_<architecture>.deb from what `cmake --install` installs,
# plus what Debian asks of every package (copyright file, changelog, manual
# pages compressed). Name, version, summary and rights holder come from
# project() and cmake/Identity.cmake; the long description and the changelog
# entry come from the AppStream metainfo that resources/ generates, so each
# text is written once. Included at the end of the top level, after every
# install rule.

if(NOT TERVANO_BUILD_UI)
    # The package is the desktop program; tervano-calc alone is not worth one.
    message(STATUS "Debian package: needs the window program (TERVANO_BUILD_UI)")
    return()
endif()

set(_deb_metainfo "${TERVANO_METAINFO_FILE}")
if(NOT EXISTS "${_deb_metainfo}")
    message(WARNING "Debian package: ${_deb_metainfo} is missing, no package can be made")
    return()
endif()

string(TOLOWER "${PROJECT_NAME}" TERVANO_DEB_PACKAGE)

# The maker's label from the app id (de.feldmass.tervano gives feldmass)
# under the reserved top-level domain .invalid: a well-formed address, as
# Debian wants one, that pretends to reach nobody. Set the real one here.
string(REGEX REPLACE "^[^.]+\\.([^.]+)\\..*$" "\\1" _deb_maker "${TERVANO_APP_ID}")
set(TERVANO_MAINTAINER "${TERVANO_LEGAL_COPYRIGHT} <packaging@${_deb_maker}.invalid>"
    CACHE STRING "Maintainer of the Debian package: name <address>")

# --- Texts from the metainfo ---------------------------------------------------

# A text as the lines of a Debian field: blanks folded, words wrapped so that
# no line is longer than `width` bytes, `indent` before every line but the
# first. Semicolons survive the word list as a stand-in character.
function(_tervano_deb_wrap out text width indent)
    string(ASCII 1 semicolon)
    string(REPLACE ";" "${semicolon}" text "${text}")
    string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
    string(STRIP "${text}" text)
    string(REPLACE " " ";" words "${text}")
    set(result "")
    set(line "")
    foreach(word IN LISTS words)
        string(LENGTH "${indent}${line} ${word}" length)
        if(line STREQUAL "")
            set(line "${word}")
        elseif(length GREATER width)
            string(APPEND result "${line}\n${indent}")
            set(line "${word}")
        else()
            string(APPEND line " ${word}")
        endif()
    endforeach()
    string(APPEND result "${line}")
    string(REPLACE "${semicolon}" ";" result "${result}")
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The paragraphs of the first <description> in `xml`, as plain text, one
# list element each (inline markup dropped, entities decoded; a semicolon
# stays a stand-in character until _tervano_deb_wrap).
function(_tervano_deb_paragraphs out xml)
    set(${out} "" PARENT_SCOPE)
    string(FIND "${xml}" "<description>" start)
    string(FIND "${xml}" "</description>" end)
    if(start EQUAL -1 OR end LESS start)
        return()
    endif()
    math(EXPR length "${end} - ${start}")
    string(SUBSTRING "${xml}" ${start} ${length} body)
    string(ASCII 1 semicolon)
    string(REPLACE ";" "${semicolon}" body "${body}")
    string(REGEX REPLACE "</?(em|code)>" "" body "${body}")
    string(REGEX MATCHALL "<p>[^<]*</p>" paragraphs "${body}")
    set(result "")
    foreach(paragraph IN LISTS paragraphs)
        string(REGEX REPLACE "^<p>|</p>$" "" paragraph "${paragraph}")
        foreach(entity "&lt;|<" "&gt;|>" "&quot;|\"" "&apos;|'" "&amp;|&")
            string(FIND "${entity}" "|" bar)
            string(SUBSTRING "${entity}" 0 ${bar} name)
            math(EXPR bar "${bar} + 1")
            string(SUBSTRING "${entity}" ${bar} -1 character)
            string(REPLACE "${name}" "${character}" paragraph "${paragraph}")
        endforeach()
        list(APPEND result "${paragraph}")
    endforeach()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

file(READ "${_deb_metainfo}" _deb_xml)

# The application's description: what comes before the releases.
string(FIND "${_deb_xml}" "<releases>" _deb_at)
if(_deb_at EQUAL -1)
    set(_deb_app "${_deb_xml}")
else()
    string(SUBSTRING "${_deb_xml}" 0 ${_deb_at} _deb_app)
endif()
_tervano_deb_paragraphs(_deb_paragraphs "${_deb_app}")
if(NOT _deb_paragraphs)
    message(WARNING "Debian package: no description paragraph in ${_deb_metainfo}")
    return()
endif()
# What the package holds besides the window.
list(APPEND _deb_paragraphs
     "Dazu gehört tervano-calc, das dieselben Formeln auf der Kommandozeile und in Skripten berechnet.")
set(_deb_long "")
foreach(_deb_paragraph IN LISTS _deb_paragraphs)
    _tervano_deb_wrap(_deb_lines "${_deb_paragraph}" 72 "")
    string(APPEND _deb_long "\n\n${_deb_lines}")
endforeach()
string(REGEX REPLACE "^\n" "" _deb_long "${_deb_long}")

# This version's release: its notes become the changelog entry.
set(_deb_release "<release version=\"${PROJECT_VERSION}\" date=\"${TERVANO_RELEASE_DATE}\"")
string(FIND "${_deb_xml}" "${_deb_release}" _deb_at)
if(_deb_at EQUAL -1)
    message(WARNING "Debian package: no release ${PROJECT_VERSION} of ${TERVANO_RELEASE_DATE} in ${_deb_metainfo}")
    return()
endif()
string(SUBSTRING "${_deb_xml}" ${_deb_at} -1 _deb_notes)
string(FIND "${_deb_notes}" "</release>" _deb_end)
string(FIND "${_deb_notes}" "/>" _deb_closed)
set(_deb_changes "")
if(_deb_end GREATER -1 AND (_deb_closed EQUAL -1 OR _deb_end LESS _deb_closed))
    string(SUBSTRING "${_deb_notes}" 0 ${_deb_end} _deb_notes)
    _tervano_deb_paragraphs(_deb_notes "${_deb_notes}")
    foreach(_deb_paragraph IN LISTS _deb_notes)
        _tervano_deb_wrap(_deb_lines "${_deb_paragraph}" 78 "    ")
        string(APPEND _deb_changes "\n  * ${_deb_lines}")
    endforeach()
endif()
if(_deb_changes STREQUAL "")
    set(_deb_changes "\n  * Ausgabe ${PROJECT_VERSION}.")
endif()
string(REGEX REPLACE "^\n" "" TERVANO_DEB_CHANGES "${_deb_changes}")

# The release date (TERVANO_SOURCE_DATE_EPOCH, see Identity.cmake) is the
# time of every file in the package (see finish-tree.cmake); here it is also
# written as the changelog writes it: "Fri, 03 Mar 2000 ...".
execute_process(COMMAND date -u -R -d "@${TERVANO_SOURCE_DATE_EPOCH}"
                OUTPUT_VARIABLE TERVANO_DEB_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

# Built against this system's libraries, so meant for its release; the
# version says which ("1.1.0+deb12"), so that the packages for two releases
# can stand side by side in one archive.
cmake_host_system_information(RESULT TERVANO_DEB_DISTRIBUTION QUERY DISTRIB_VERSION_CODENAME)
if(NOT TERVANO_DEB_DISTRIBUTION)
    set(TERVANO_DEB_DISTRIBUTION unstable)
endif()
cmake_host_system_information(RESULT _deb_release_id QUERY DISTRIB_VERSION_ID)
set(TERVANO_DEB_VERSION "${PROJECT_VERSION}")
# The package's lintian overrides name a tag that Debian 12's lintian does not
# know yet and would call an error of its own.
set(TERVANO_DEB_OVERRIDES OFF)
if(_deb_release_id MATCHES "^[0-9]+$")
    string(APPEND TERVANO_DEB_VERSION "+deb${_deb_release_id}")
    if(_deb_release_id GREATER_EQUAL 13)
        set(TERVANO_DEB_OVERRIDES ON)
    endif()
endif()

# --- Files of the package --------------------------------------------------------

# The templates' own comment lines (their licence line) stay out of the package.
set(_deb_dir "${PROJECT_BINARY_DIR}/packaging/debian")
foreach(_deb_file copyright changelog lintian-overrides)
    set(_deb_template "${PROJECT_SOURCE_DIR}/packaging/debian/${_deb_file}.in")
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 "${_deb_template}")
    file(READ "${_deb_template}" _deb_text)
    string(REGEX REPLACE "^(#[^\n]*\n)+" "" _deb_text "${_deb_text}")
    string(CONFIGURE "${_deb_text}" _deb_text @ONLY)
    file(CONFIGURE OUTPUT "${_deb_dir}/${_deb_file}" CONTENT "${_deb_text}" @ONLY)
endforeach()

find_program(TERVANO_GZIP gzip)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME "${TERVANO_DEB_PACKAGE}")
set(CPACK_PACKAGE_VENDOR "${TERVANO_LEGAL_COPYRIGHT}")
set(CPACK_PACKAGE_VERSION "${TERVANO_DEB_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The one component by name, so that packing leaves the tree's
# install_manifest.txt alone (see the top level).
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME};/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TERVANO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${_deb_long}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries do not pull in: the native Wayland platform, Qt's own
# texts in German, and the fonts the layouts were measured with (without
# them the captions are clipped).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-wayland, qt6-translations-l10n, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# Run on the staged tree before it is packed (see the script).
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/packaging/debian/finish-tree.cmake")
set(CPACK_TERVANO_GZIP "${TERVANO_GZIP}")
set(CPACK_TERVANO_PACKAGE "${TERVANO_DEB_PACKAGE}")
set(CPACK_TERVANO_STRIP "${CMAKE_STRIP}")
set(CPACK_TERVANO_BINDIR "${CMAKE_INSTALL_BINDIR}")
set(CPACK_TERVANO_DATADIR "${CMAKE_INSTALL_DATADIR}")
set(CPACK_TERVANO_MANDIR "${CMAKE_INSTALL_MANDIR}")
set(CPACK_TERVANO_DEBIAN_DIR "${_deb_dir}")
set(CPACK_TERVANO_SOURCE_DATE_EPOCH "${TERVANO_SOURCE_DATE_EPOCH}")
set(CPACK_TERVANO_DEB_OVERRIDES "${TERVANO_DEB_OVERRIDES}")

include(CPack)
