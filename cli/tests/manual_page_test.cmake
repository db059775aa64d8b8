# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the project into a scratch tree and renders the installed manual
# page as man does, with every groff warning on: any warning fails. Run as:
#   cmake -DBUILD_DIR=... -DSTAGE=... -DMANDIR=share/man -DCONFIG=... -DCOMPONENT=...
#         -P manual_page_test.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${STAGE}")
# The component by name, so that the build tree's install_manifest.txt, which
# belongs to the user's own install, stays as it was.
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${STAGE}"
                        --config "${CONFIG}" --component "${COMPONENT}"
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
set(page "${STAGE}/${MANDIR}/man1/tervano-calc.1")
if(NOT EXISTS "${page}")
    message(FATAL_ERROR "missing: ${page}")
endif()

set(failures "")
find_program(groff groff REQUIRED)
execute_process(COMMAND "${groff}" -man -ww -z "${page}"
                RESULT_VARIABLE status ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR out)
    string(APPEND failures "groff -man -ww (status ${status}):\n${out}\n")
endif()

# man itself, as a user would call it on the file.
find_program(man man REQUIRED)
execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 MANWIDTH=80 MANPAGER=cat
                        "${man}" --warnings=all -l "${page}"
                RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR out)
    string(APPEND failures "man --warnings -l (status ${status}):\n${out}\n")
elseif(NOT text MATCHES "EXIT STATUS")
    string(APPEND failures "man -l printed no EXIT STATUS section:\n${text}\n")
endif()

# The NAME line must be one that whatis and apropos can index.
find_program(lexgrog lexgrog REQUIRED)
execute_process(COMMAND "${lexgrog}" "${page}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "\"tervano-calc - ")
    string(APPEND failures "lexgrog (status ${status}): ${out}\n")
endif()

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
message("manual page renders without warnings")
