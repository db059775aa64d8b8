# SPDX-License-Identifier: GPL-3.0-or-later
# The program's identity, kept in one place. The project() call gives the
# version numbers and the description; the settings below give the rest. From
# them come the identity record the about window reads (appidentity.h), the
# Windows version block and icon (tervano.rc), the desktop entry and the
# AppStream metainfo.
#
# Included by the top level, always: a missing file is a configure error. The
# functions at the top are also used on their own by a test in script mode
# (cmake -P) and by the scripts CPack runs (TERVANO_IDENTITY_FUNCTIONS_ONLY).

# The version block's text form: the major number, a full stop and the minor
# number in two digits (1.1 gives "1.01", 2.10 gives "2.10").
function(tervano_version_text out major minor)
    if(minor LESS 10)
        set(minor "0${minor}")
    endif()
    set(${out} "${major}.${minor}" PARENT_SCOPE)
endfunction()

# A text as the inside of a C++ or resource-script string literal.
function(tervano_cpp_literal out text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(tervano_rc_literal out text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\"\"" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(tervano_xml_literal out text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REPLACE "\"" "&quot;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Writes the image of a one-image .ico file as the data block of a resource
# script (16-bit words, little-endian, as the resource compiler stores them)
# and reads the fields its group-icon entry needs. A Windows ICON statement
# would number the image itself; writing the image and the group as resources
# of their own keeps the group at 1 and the image at the number we choose.
function(tervano_icon_resource ico_file prefix)
    file(READ "${ico_file}" hex HEX)
    string(LENGTH "${hex}" hex_length)
    math(EXPR file_size "${hex_length} / 2")
    if(file_size LESS 22)
        message(FATAL_ERROR "${ico_file}: too short for an icon file")
    endif()

    # Little-endian unsigned number of `count` bytes at byte `offset`.
    macro(_tervano_le _le_var _le_offset _le_count)
        set(${_le_var} 0)
        foreach(_k RANGE 1 ${_le_count})
            math(EXPR _pos "(${_le_offset} + ${_k} - 1) * 2")
            string(SUBSTRING "${hex}" ${_pos} 2 _byte)
            math(EXPR ${_le_var} "${${_le_var}} + (0x${_byte} << (8 * (${_k} - 1)))")
        endforeach()
    endmacro()

    _tervano_le(reserved 0 2)
    _tervano_le(type 2 2)
    _tervano_le(count 4 2)
    if(NOT reserved EQUAL 0 OR NOT type EQUAL 1 OR NOT count EQUAL 1)
        message(FATAL_ERROR "${ico_file}: expected an icon file with exactly one image")
    endif()
    _tervano_le(width 6 1)
    _tervano_le(height 7 1)
    _tervano_le(colours 8 1)
    _tervano_le(planes 10 2)
    _tervano_le(bits 12 2)
    _tervano_le(size 14 4)
    _tervano_le(offset 18 4)
    math(EXPR end "${offset} + ${size}")
    if(end GREATER file_size OR size EQUAL 0)
        message(FATAL_ERROR "${ico_file}: the image lies outside the file")
    endif()
    math(EXPR odd "${size} % 2")
    if(odd)
        message(FATAL_ERROR "${ico_file}: an image of odd length cannot be written as words")
    endif()

    math(EXPR hex_offset "${offset} * 2")
    math(EXPR hex_size "${size} * 2")
    string(SUBSTRING "${hex}" ${hex_offset} ${hex_size} image)
    # Byte pairs swapped into words, eight words to a line.
    string(REGEX REPLACE "(..)(..)" "0x\\2\\1, " words "${image}")
    set(eight "")
    foreach(_k RANGE 1 8)
        string(APPEND eight "0x...., ")
    endforeach()
    string(REGEX REPLACE "(${eight})" "\\1\n    " words "${words}")
    string(REPLACE " \n" "\n" words "${words}")
    string(REGEX REPLACE ",[ \n]*$" "" words "${words}")

    set(${prefix}_DATA "    ${words}" PARENT_SCOPE)
    # Width, height, colours and the reserved byte, two bytes to a word.
    math(EXPR w0 "${width} + (${height} << 8)" OUTPUT_FORMAT HEXADECIMAL)
    math(EXPR w1 "${colours}" OUTPUT_FORMAT HEXADECIMAL)
    set(${prefix}_GROUP_SIZE_WORDS "${w0}, ${w1}" PARENT_SCOPE)
    set(${prefix}_PLANES ${planes} PARENT_SCOPE)
    set(${prefix}_BITS ${bits} PARENT_SCOPE)
    set(${prefix}_SIZE ${size} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE OR TERVANO_IDENTITY_FUNCTIONS_ONLY)
    return()
endif()

set(TERVANO_TITLE "Tervano" CACHE STRING
    "Product name: window title, executable, ProductName, InternalName")
set(TERVANO_COMPANY_NAME "Feldmass" CACHE STRING "Maker's short name (CompanyName)")
set(TERVANO_LEGAL_COPYRIGHT "Feldmass Vermessungssoftware" CACHE STRING
    "Rights holder (LegalCopyright; shown after the copyright sign)")
set(TERVANO_COMMENTS "Stand: 03.03.2000" CACHE STRING "Comments line of the version block")
set(TERVANO_APP_ID "de.feldmass.tervano" CACHE STRING
    "Reverse-DNS id of the desktop entry, icon and metainfo")
set(TERVANO_ICON_FILE "${PROJECT_SOURCE_DIR}/resources/tervano.ico" CACHE FILEPATH
    "One-image icon file for the Windows icon resource")

set(TERVANO_FILE_DESCRIPTION "${PROJECT_DESCRIPTION}")
# A version given as "1.1" has no third number; the record then holds 0.
foreach(part MAJOR MINOR PATCH)
    if(PROJECT_VERSION_${part} STREQUAL "")
        set(PROJECT_VERSION_${part} 0)
    endif()
endforeach()
set(TERVANO_VERSION_MAJOR ${PROJECT_VERSION_MAJOR})
set(TERVANO_VERSION_MINOR ${PROJECT_VERSION_MINOR})
set(TERVANO_VERSION_REVISION ${PROJECT_VERSION_PATCH})
tervano_version_text(TERVANO_VERSION_TEXT ${TERVANO_VERSION_MAJOR} ${TERVANO_VERSION_MINOR})
# "Stand: 03.03.2000" also dates the release (metainfo, manual pages,
# package changelog), as ISO 8601.
if(NOT TERVANO_COMMENTS MATCHES "([0-9][0-9])\\.([0-9][0-9])\\.([0-9][0-9][0-9][0-9])")
    message(FATAL_ERROR "TERVANO_COMMENTS \"${TERVANO_COMMENTS}\" holds no release date")
endif()
set(TERVANO_RELEASE_DATE "${CMAKE_MATCH_3}-${CMAKE_MATCH_2}-${CMAKE_MATCH_1}")
# The release date as seconds since 1970 (SOURCE_DATE_EPOCH, midnight UTC):
# the time of every file in the packages, so that the same sources give the
# same packages in any folder on any day.
execute_process(COMMAND date -u -d "${TERVANO_RELEASE_DATE}" +%s
                OUTPUT_VARIABLE TERVANO_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set(TERVANO_ORIGINAL_FILENAME "${TERVANO_TITLE}.exe")

# The record holds the numbers as signed 16-bit integers.
foreach(part MAJOR MINOR REVISION)
    if(TERVANO_VERSION_${part} GREATER 32767)
        message(FATAL_ERROR "Version number ${TERVANO_VERSION_${part}} does not fit 16 bits")
    endif()
endforeach()

foreach(field TITLE COMPANY_NAME LEGAL_COPYRIGHT COMMENTS FILE_DESCRIPTION VERSION_TEXT
              ORIGINAL_FILENAME APP_ID)
    tervano_cpp_literal(TERVANO_${field}_CPP "${TERVANO_${field}}")
    tervano_rc_literal(TERVANO_${field}_RC "${TERVANO_${field}}")
    tervano_xml_literal(TERVANO_${field}_XML "${TERVANO_${field}}")
endforeach()

set(TERVANO_GENERATED_DIR "${PROJECT_BINARY_DIR}/generated")
# The files generated from the identity, by name.
set(TERVANO_RC_FILE "${TERVANO_GENERATED_DIR}/tervano.rc")
set(TERVANO_DESKTOP_FILE "${TERVANO_GENERATED_DIR}/${TERVANO_APP_ID}.desktop")
set(TERVANO_METAINFO_FILE "${TERVANO_GENERATED_DIR}/${TERVANO_APP_ID}.metainfo.xml")
# Where the resource test writes what it read back from the compiled block.
set(TERVANO_VERSIONBLOCK_DUMP "${TERVANO_GENERATED_DIR}/versionblock-read.txt")
configure_file("${CMAKE_CURRENT_LIST_DIR}/../ui/appidentity.h.in"
               "${TERVANO_GENERATED_DIR}/appidentity.h" @ONLY)

if(EXISTS "${TERVANO_ICON_FILE}")
    tervano_icon_resource("${TERVANO_ICON_FILE}" TERVANO_ICON)
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 "${TERVANO_ICON_FILE}")
    set(TERVANO_ICON_IMAGE_ID 30001)
    set(TERVANO_ICON_GROUP_ID 1)
else()
    message(FATAL_ERROR "Icon file ${TERVANO_ICON_FILE} is missing")
endif()

# The full icon beside group 1: the desktop drawings (resources/icons/) at
# the sizes Windows asks for, made into an icon file at build time
# (resources/CMakeLists.txt). A named group sorts before the numbered ones in
# the program's resources, so Explorer and shortcuts show this one, while
# group 1 stays as it always was. Each image's id is 30000 and its size.
set(TERVANO_FULL_ICON_SIZES 16 24 32 48 64 256)
string(TOUPPER "${TERVANO_TITLE}" TERVANO_FULL_ICON_NAME)
string(REGEX REPLACE "[^A-Z0-9_]" "_" TERVANO_FULL_ICON_NAME "${TERVANO_FULL_ICON_NAME}")
# The icon file, also for the setup program; and the pieces the script takes in.
set(TERVANO_SETUP_ICON "${TERVANO_GENERATED_DIR}/${TERVANO_TITLE}.ico")
set(TERVANO_FULL_ICON_PIECES "${TERVANO_GENERATED_DIR}/icon")
set(TERVANO_FULL_ICON_IMAGES "")
set(TERVANO_FULL_ICON_OUTPUTS "${TERVANO_SETUP_ICON}" "${TERVANO_FULL_ICON_PIECES}/group.bin")
set(TERVANO_FULL_ICON_RC "")
foreach(size IN LISTS TERVANO_FULL_ICON_SIZES)
    math(EXPR id "30000 + ${size}")
    if(id EQUAL TERVANO_ICON_IMAGE_ID)
        message(FATAL_ERROR "Icon image ${id} of the full icon is that of group 1")
    endif()
    list(APPEND TERVANO_FULL_ICON_IMAGES
         "${size}:${id}:${PROJECT_SOURCE_DIR}/resources/icons/${size}x${size}/tervano.png")
    set(piece "${TERVANO_FULL_ICON_PIECES}/image-${size}.bin")
    list(APPEND TERVANO_FULL_ICON_OUTPUTS "${piece}")
    tervano_rc_literal(piece "${piece}")
    string(APPEND TERVANO_FULL_ICON_RC "${id} 3 \"${piece}\"\n")
endforeach()
tervano_rc_literal(piece "${TERVANO_FULL_ICON_PIECES}/group.bin")
string(APPEND TERVANO_FULL_ICON_RC "${TERVANO_FULL_ICON_NAME} 14 \"${piece}\"")

# An application manifest for the program `file_name`, from the one
# template: its assembly name is the maker's and the program's, its version
# the product's. The path goes to `out`, as a resource-script literal to
# `out`_RC.
function(tervano_manifest out file_name description)
    get_filename_component(stem "${file_name}" NAME_WE)
    # An assembly name allows no spaces.
    string(REGEX REPLACE "[^A-Za-z0-9._-]" "_" name "${TERVANO_COMPANY_NAME}.${stem}")
    tervano_xml_literal(MANIFEST_NAME_XML "${name}")
    tervano_xml_literal(MANIFEST_FILE_NAME_XML "${file_name}")
    tervano_xml_literal(MANIFEST_DESCRIPTION_XML "${description}")
    set(file "${TERVANO_GENERATED_DIR}/${file_name}.manifest")
    configure_file("${PROJECT_SOURCE_DIR}/resources/tervano.manifest.in" "${file}" @ONLY)
    tervano_rc_literal(rc "${file}")
    set(${out} "${file}" PARENT_SCOPE)
    set(${out}_RC "${rc}" PARENT_SCOPE)
endfunction()
# tervano-calc's description, for its version block and manifest.
set(TERVANO_CALC_FILE_DESCRIPTION "${TERVANO_TITLE} an der Kommandozeile")
tervano_rc_literal(TERVANO_CALC_FILE_DESCRIPTION_RC "${TERVANO_CALC_FILE_DESCRIPTION}")
tervano_manifest(TERVANO_MANIFEST_FILE "${TERVANO_ORIGINAL_FILENAME}" "${TERVANO_FILE_DESCRIPTION}")
tervano_manifest(TERVANO_CALC_MANIFEST_FILE "tervano-calc.exe" "${TERVANO_CALC_FILE_DESCRIPTION}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/../resources/tervano.rc.in" "${TERVANO_RC_FILE}" @ONLY)

# What a test of a version block compares with: the identity as set here, as
# key=value lines (see resources/tests/rescheck.cpp).
function(tervano_versionblock_expected datei)
    file(WRITE "${datei}"
"title=${TERVANO_TITLE}
company=${TERVANO_COMPANY_NAME}
copyright=${TERVANO_LEGAL_COPYRIGHT}
description=${TERVANO_FILE_DESCRIPTION}
comments=${TERVANO_COMMENTS}
version_text=${TERVANO_VERSION_TEXT}
major=${TERVANO_VERSION_MAJOR}
minor=${TERVANO_VERSION_MINOR}
revision=${TERVANO_VERSION_REVISION}
")
endfunction()

# The identity record for whoever links it: include <appidentity.h>.
add_library(tervano_identity INTERFACE)
target_include_directories(tervano_identity INTERFACE "${TERVANO_GENERATED_DIR}")
