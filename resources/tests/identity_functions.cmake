# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the helpers of cmake/Identity.cmake in script mode:
#   cmake -DIDENTITY=path/to/Identity.cmake -P identity_functions.cmake

cmake_minimum_required(VERSION 3.25)
include("${IDENTITY}")

set(failures 0)
function(expect what got want)
    if(NOT got STREQUAL want)
        message(SEND_ERROR "${what}: got \"${got}\", want \"${want}\"")
        math(EXPR failures "${failures} + 1")
        set(failures ${failures} PARENT_SCOPE)
    endif()
endfunction()

# Major, minor, expected text form.
foreach(row "1;1;1.01" "1;0;1.00" "1;9;1.09" "2;10;2.10" "10;99;10.99" "0;5;0.05")
    list(GET row 0 major)
    list(GET row 1 minor)
    list(GET row 2 want)
    tervano_version_text(got ${major} ${minor})
    expect("version text of ${major}.${minor}" "${got}" "${want}")
endforeach()

# Escaping of a text that holds the characters each format treats specially.
set(raw "A \"B\" C\\D & <E>")
tervano_cpp_literal(got "${raw}")
expect("C++ literal" "${got}" "A \\\"B\\\" C\\\\D & <E>")
tervano_rc_literal(got "${raw}")
expect("resource literal" "${got}" "A \"\"B\"\" C\\\\D & <E>")
tervano_xml_literal(got "${raw}")
expect("XML text" "${got}" "A &quot;B&quot; C\\D &amp; &lt;E&gt;")

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} identity helper check(s) failed")
endif()
message("identity helpers as expected")
