# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack as the External generator's script (CPACK_EXTERNAL_PACKAGE_SCRIPT)
# on the staged install tree: makes the setup program (makensis, from
# setup.nsi.in) and the MSI (wixl, from tervano.wxs.in), both from the one
# sorted list of staged files, signs them when a certificate is given, and
# hands them to CPack (CPACK_EXTERNAL_BUILT_PACKAGES).
#
# Everything version-dependent comes from CPACK_PACKAGE_VERSION, so that
# `cpack -D CPACK_PACKAGE_VERSION=1.0.0` makes an older-looking package from
# the same tree (the packages' test upgrades from one).

set(TERVANO_IDENTITY_FUNCTIONS_ONLY ON)
include("${CPACK_TERVANO_SOURCE_DIR}/cmake/Identity.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/sign.cmake")

set(stage "${CPACK_TEMPORARY_DIRECTORY}")
set(work "${CPACK_TOPLEVEL_DIRECTORY}/tervano")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

set(title "${CPACK_TERVANO_TITLE}")
set(version "${CPACK_PACKAGE_VERSION}")
if(NOT version MATCHES "^([0-9]+)\\.([0-9]+)(\\.([0-9]+))?$")
    message(FATAL_ERROR "version \"${version}\" is not major.minor[.patch]")
endif()
set(major ${CMAKE_MATCH_1})
set(minor ${CMAKE_MATCH_2})
set(patch ${CMAKE_MATCH_4})
if(patch STREQUAL "")
    set(patch 0)
endif()
tervano_version_text(version_text ${major} ${minor})
set(base "${title}-${version}-win64")

# --- The files, in one order ---------------------------------------------------
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${stage}" "${stage}/*")
list(SORT files)
if(NOT "${title}.exe" IN_LIST files)
    message(FATAL_ERROR "${title}.exe is not in the staged tree ${stage}")
endif()
set(folders "")
set(bytes 0)
foreach(f IN LISTS files)
    file(SIZE "${stage}/${f}" size)
    math(EXPR bytes "${bytes} + ${size}")
    get_filename_component(dir "${f}" DIRECTORY)
    while(NOT dir STREQUAL "")
        list(APPEND folders "${dir}")
        get_filename_component(dir "${dir}" DIRECTORY)
    endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders)
# What Apps and Features shows as the size, in KiB.
math(EXPR size_kib "(${bytes} + 1023) / 1024")

# --- Setup program ----------------------------------------------------------------
# A text inside an NSIS string in double quotes.
function(nsis_literal out text)
    string(REPLACE "$" "$$" text "${text}")
    string(REPLACE "\"" "$\\\"" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
function(windows_path out path)
    string(REPLACE "/" "\\" path "${path}")
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

set(install_lines "")
set(current_dir "-")
foreach(f IN LISTS files)
    get_filename_component(dir "${f}" DIRECTORY)
    if(NOT dir STREQUAL current_dir)
        windows_path(wdir "${dir}")
        nsis_literal(wdir "${wdir}")
        if(dir STREQUAL "")
            string(APPEND install_lines "    SetOutPath \"$INSTDIR\"\n")
        else()
            string(APPEND install_lines "    SetOutPath \"$INSTDIR\\${wdir}\"\n")
        endif()
        set(current_dir "${dir}")
    endif()
    nsis_literal(source "${stage}/${f}")
    string(APPEND install_lines "    File \"${source}\"\n")
endforeach()
set(delete_lines "")
foreach(f IN LISTS files)
    windows_path(wf "${f}")
    nsis_literal(wf "${wf}")
    string(APPEND delete_lines "    Delete \"$INSTDIR\\${wf}\"\n")
endforeach()
# The deepest folders first.
list(REVERSE folders)
foreach(dir IN LISTS folders)
    windows_path(wdir "${dir}")
    nsis_literal(wdir "${wdir}")
    string(APPEND delete_lines "    RMDir \"$INSTDIR\\${wdir}\"\n")
endforeach()
list(REVERSE folders)

foreach(field TITLE COMPANY COPYRIGHT DESCRIPTION COMMENTS)
    nsis_literal(NSIS_${field} "${CPACK_TERVANO_${field}}")
endforeach()
nsis_literal(NSIS_VERSION "${version}")
nsis_literal(NSIS_VERSION_TEXT "${version_text}")
set(NSIS_VERSION4 "${major}.${minor}.${patch}.0")
set(NSIS_OUTNAME "${base}.exe")
nsis_literal(NSIS_OUTFILE "${work}/${base}.exe")
nsis_literal(NSIS_ICON "${CPACK_TERVANO_SETUP_ICON}")
nsis_literal(NSIS_LICENSE "${CPACK_TERVANO_LICENSE}")
set(NSIS_SIZE_KIB ${size_kib})
# With a certificate, makensis has the uninstaller signed before it embeds it.
tervano_sign_wanted(sign)
set(NSIS_SIGN_UNINSTALLER "")
if(sign)
    nsis_literal(sign_command "\"${CMAKE_COMMAND}\" \"-DCPACK_TERVANO_OSSLSIGNCODE=${CPACK_TERVANO_OSSLSIGNCODE}\" \"-DFILE=%1\" \"-DDESCRIPTION=${title}\" -P \"${CMAKE_CURRENT_LIST_DIR}/sign-file.cmake\"")
    set(NSIS_SIGN_UNINSTALLER "!uninstfinalize '${sign_command}' = 0")
endif()
set(NSIS_INSTALL_FILES "${install_lines}")
set(NSIS_DELETE_FILES "${delete_lines}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/setup.nsi.in" "${work}/setup.nsi" @ONLY)

execute_process(COMMAND "${CPACK_TERVANO_MAKENSIS}" -V2 -WX -INPUTCHARSET UTF8 setup.nsi
                WORKING_DIRECTORY "${work}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "makensis failed:\n${output}")
endif()
tervano_sign("${work}/${base}.exe" "${title} ${version}")

# --- MSI ---------------------------------------------------------------------------
# Name-based (SHA-1) UUIDs: the same name gives the same one, so the same
# sources give the same MSI. The product code changes with the version, as a
# major upgrade wants; a component's with its file's path, which it keeps.
function(msi_guid out name)
    string(UUID uuid NAMESPACE "${CPACK_TERVANO_UPGRADE_CODE}" NAME "${name}" TYPE SHA1 UPPER)
    set(${out} "${uuid}" PARENT_SCOPE)
endfunction()
msi_guid(MSI_PRODUCT_CODE "product ${version}")
# The package code names these very bytes: from the version and every
# file's name and content.
set(content "${version}")
foreach(f IN LISTS files)
    file(SHA256 "${stage}/${f}" hash)
    string(APPEND content "\n${f} ${hash}")
endforeach()
msi_guid(MSI_PACKAGE_CODE "package ${content}")

# Ids of the MSI tables: letters, digits, underscores and full stops.
function(msi_id out prefix path)
    string(MD5 hash "${path}")
    string(SUBSTRING "${hash}" 0 16 hash)
    set(${out} "${prefix}_${hash}" PARENT_SCOPE)
endfunction()

# Folders as nested Directory elements, files as one component each.
function(msi_folder out dir indent)
    set(xml "")
    foreach(f IN LISTS files)
        get_filename_component(fdir "${f}" DIRECTORY)
        if(fdir STREQUAL dir)
            get_filename_component(name "${f}" NAME)
            msi_id(cid c "${f}")
            msi_id(fid f "${f}")
            msi_guid(guid "component ${f}")
            tervano_xml_literal(xname "${name}")
            # wixl takes sources relative to where it runs.
            file(RELATIVE_PATH source "${work}" "${stage}/${f}")
            tervano_xml_literal(xsource "${source}")
            string(APPEND xml "${indent}<Component Id=\"${cid}\" Guid=\"${guid}\" Win64=\"yes\">\n"
                "${indent}  <File Id=\"${fid}\" Name=\"${xname}\" Source=\"${xsource}\" KeyPath=\"yes\"/>\n"
                "${indent}</Component>\n")
        endif()
    endforeach()
    foreach(sub IN LISTS folders)
        get_filename_component(parent "${sub}" DIRECTORY)
        if(parent STREQUAL dir)
            get_filename_component(name "${sub}" NAME)
            msi_id(did d "${sub}")
            tervano_xml_literal(xname "${name}")
            msi_folder(inner "${sub}" "${indent}  ")
            string(APPEND xml "${indent}<Directory Id=\"${did}\" Name=\"${xname}\">\n${inner}"
                "${indent}</Directory>\n")
        endif()
    endforeach()
    set(${out} "${xml}" PARENT_SCOPE)
endfunction()
msi_folder(MSI_FILES "" "            ")
set(MSI_COMPONENT_REFS "")
foreach(f IN LISTS files)
    msi_id(cid c "${f}")
    string(APPEND MSI_COMPONENT_REFS "      <ComponentRef Id=\"${cid}\"/>\n")
endforeach()
msi_id(MSI_PROGRAM_FILE f "${title}.exe")
msi_guid(MSI_MENU_GUID "start menu")

foreach(field TITLE COMPANY COPYRIGHT DESCRIPTION)
    tervano_xml_literal(MSI_${field} "${CPACK_TERVANO_${field}}")
endforeach()
set(MSI_VERSION "${major}.${minor}.${patch}")
set(MSI_UPGRADE_CODE "${CPACK_TERVANO_UPGRADE_CODE}")
file(COPY_FILE "${CPACK_TERVANO_SETUP_ICON}" "${work}/programm.ico")
configure_file("${CMAKE_CURRENT_LIST_DIR}/tervano.wxs.in" "${work}/${title}.wxs" @ONLY)

# The cabinet's file times are local times: UTC, whatever the build machine's zone.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC
                        "${CPACK_TERVANO_WIXL}" -a x64 -o "${base}.msi" "${title}.wxs"
                WORKING_DIRECTORY "${work}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "wixl failed:\n${output}")
endif()
# wixl dates the MSI now and gives it a package code by chance.
execute_process(COMMAND "${CPACK_TERVANO_PYTHON3}" "${CMAKE_CURRENT_LIST_DIR}/msi_summary.py"
                        "${work}/${base}.msi" "${CPACK_TERVANO_SOURCE_DATE_EPOCH}"
                        "{${MSI_PACKAGE_CODE}}" 1031
                COMMAND_ERROR_IS_FATAL ANY)
tervano_sign("${work}/${base}.msi" "${title} ${version}")

set(CPACK_EXTERNAL_BUILT_PACKAGES "${work}/${base}.exe" "${work}/${base}.msi")
