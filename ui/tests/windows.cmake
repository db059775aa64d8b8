# SPDX-License-Identifier: GPL-3.0-or-later
# The tests of a Windows build beyond the window tests it shares with Linux:
# the version block, icons and manifests read back from the programs, and the
# real program under Wine on an X server of its own. Included by
# CMakeLists.txt here.

# What the resource test compares with: the identity as CMake sets it.
set(expected_file "${CMAKE_CURRENT_BINARY_DIR}/versionblock-expected.txt")
tervano_versionblock_expected("${expected_file}")
add_executable(tervano_rescheck ${PROJECT_SOURCE_DIR}/resources/tests/rescheck.cpp)
target_link_libraries(tervano_rescheck PRIVATE Tervano::Engine)

# The resources as Windows finds them in the built program, taken out of it
# with windres and checked field by field; what was read goes to the dump that
# the about window's test compares its texts with.
find_program(TERVANO_WINDRES NAMES ${TERVANO_MINGW_TRIPLE}-windres REQUIRED)
add_test(NAME resources.exe_identity
         COMMAND "${CMAKE_COMMAND}" "-DWINDRES=${TERVANO_WINDRES}" "-DEXE=$<TARGET_FILE:Tervano>"
                 "-DRES=${CMAKE_CURRENT_BINARY_DIR}/Tervano-exe.res"
                 "-DCHECKER=${TERVANO_WINDOWS_RUN};$<TARGET_FILE:tervano_rescheck>"
                 "-DICO=${TERVANO_ICON_FILE}" "-DFULL_ICO=${TERVANO_SETUP_ICON}"
                 "-DEXPECTED=${expected_file}"
                 "-DDUMP=${TERVANO_VERSIONBLOCK_DUMP}" -DEXPECT=PASS
                 -P "${PROJECT_SOURCE_DIR}/resources/tests/windres_check.cmake")
set_tests_properties(resources.exe_identity PROPERTIES
    FIXTURES_SETUP tervano_versionblock LABELS resources)

# tervano-calc.exe carries a version block of its own.
add_test(NAME resources.calc_exe_identity
         COMMAND "${CMAKE_COMMAND}" "-DWINDRES=${TERVANO_WINDRES}"
                 "-DEXE=$<TARGET_FILE:tervano-calc>" "-DFILENAME=tervano-calc.exe"
                 "-DVERSION=${TERVANO_VERSION_TEXT}"
                 -P "${CMAKE_CURRENT_SOURCE_DIR}/windows_calc_identity.cmake")
set_tests_properties(resources.calc_exe_identity PROPERTIES LABELS resources)

# Each program's application manifest as Windows reads it from the program.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(manifest_version
    "${TERVANO_VERSION_MAJOR}.${TERVANO_VERSION_MINOR}.${TERVANO_VERSION_REVISION}.0")
foreach(program "Tervano|${TERVANO_TITLE}|${TERVANO_FILE_DESCRIPTION}"
                "tervano-calc|tervano-calc|${TERVANO_CALC_FILE_DESCRIPTION}")
    string(REPLACE "|" ";" parts "${program}")
    list(GET parts 0 target)
    list(GET parts 1 stem)
    list(GET parts 2 description)
    add_test(NAME resources.${target}_exe_manifest
             COMMAND Python3::Interpreter
                     "${PROJECT_SOURCE_DIR}/resources/tests/manifest_test.py" "${TERVANO_WINDRES}"
                     - "$<TARGET_FILE:${target}>" "${CMAKE_CURRENT_BINARY_DIR}/manifest-${target}"
                     "${TERVANO_COMPANY_NAME}.${stem}" "${manifest_version}" "${description}")
    set_tests_properties(resources.${target}_exe_manifest PROPERTIES LABELS resources)
endforeach()

# The real program under Wine: started, typed into, closed with Esc. On an X
# server of its own, so in a Wine prefix of its own.
tervano_windows_run(wine_x11 "${TERVANO_WINE_PREFIX_X11}")
add_test(NAME ui.windows_executable
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows_executable_test.sh
                 $<TARGET_FILE:Tervano> ${TERVANO_TITLE} ${wine_x11})
set_tests_properties(ui.windows_executable PROPERTIES TIMEOUT 120)
