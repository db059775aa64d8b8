# SPDX-License-Identifier: GPL-3.0-or-later
# Authenticode signatures with osslsigncode, when the environment names a
# certificate:
#   TERVANO_SIGN_CERT           certificate (chain), PEM or DER
#   TERVANO_SIGN_KEY            its private key
#   TERVANO_SIGN_PASSWORD_FILE  optional: the key's password, first line
# The password is read by osslsigncode from its file, so it appears on no
# command line and in no log. Without TERVANO_SIGN_CERT nothing is signed.
# Included by the scripts CPack runs (prepare-tree.cmake, pack.cmake) and by
# sign-file.cmake, which makensis runs.

# Sets out to ON when a certificate is given; a half-given one is an error.
function(tervano_sign_wanted out)
    set(${out} OFF PARENT_SCOPE)
    if("$ENV{TERVANO_SIGN_CERT}" STREQUAL "")
        return()
    endif()
    foreach(file TERVANO_SIGN_CERT TERVANO_SIGN_KEY)
        if("$ENV{${file}}" STREQUAL "" OR NOT EXISTS "$ENV{${file}}")
            message(FATAL_ERROR "signing: ${file} names no file (\"$ENV{${file}}\")")
        endif()
    endforeach()
    if(NOT "$ENV{TERVANO_SIGN_PASSWORD_FILE}" STREQUAL ""
       AND NOT EXISTS "$ENV{TERVANO_SIGN_PASSWORD_FILE}")
        message(FATAL_ERROR "signing: TERVANO_SIGN_PASSWORD_FILE names no file")
    endif()
    if(NOT CPACK_TERVANO_OSSLSIGNCODE)
        message(FATAL_ERROR "signing: osslsigncode was not found when the build was configured")
    endif()
    set(${out} ON PARENT_SCOPE)
endfunction()

# Signs `file` in place (SHA-256), with `description` as the name Windows
# shows for it.
function(tervano_sign file description)
    tervano_sign_wanted(wanted)
    if(NOT wanted)
        return()
    endif()
    set(password "")
    if(NOT "$ENV{TERVANO_SIGN_PASSWORD_FILE}" STREQUAL "")
        set(password -readpass "$ENV{TERVANO_SIGN_PASSWORD_FILE}")
    endif()
    execute_process(
        COMMAND "${CPACK_TERVANO_OSSLSIGNCODE}" sign -certs "$ENV{TERVANO_SIGN_CERT}"
                -key "$ENV{TERVANO_SIGN_KEY}" ${password} -h sha256 -n "${description}"
                -in "${file}" -out "${file}.signiert"
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        file(REMOVE "${file}.signiert")
        message(FATAL_ERROR "signing ${file} failed:\n${output}")
    endif()
    file(RENAME "${file}.signiert" "${file}")
    get_filename_component(name "${file}" NAME)
    message(STATUS "signed: ${name}")
endfunction()
