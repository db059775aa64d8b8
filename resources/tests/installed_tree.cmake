# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the project into a scratch tree and checks that the desktop entry,
# the icon, the metainfo and the executable find each other there. Run as:
#   cmake -DBUILD_DIR=... -DSTAGE=... -DCONFIG=... -DTITLE=... -DAPP_ID=...
#         -DBINDIR=bin -DDATADIR=share -P installed_tree.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${STAGE}")
set(config_args "")
if(CONFIG)
    set(config_args --config "${CONFIG}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${STAGE}/usr"
                        ${config_args}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "installing into ${STAGE} failed (${status})")
endif()

set(root "${STAGE}/usr")
set(desktop "${root}/${DATADIR}/applications/${APP_ID}.desktop")
set(icon "${root}/${DATADIR}/icons/hicolor/32x32/apps/${APP_ID}.png")
set(icon64 "${root}/${DATADIR}/icons/hicolor/64x64/apps/${APP_ID}.png")
set(metainfo "${root}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml")
set(failures "")
foreach(f "${root}/${BINDIR}/${TITLE}" "${desktop}" "${icon}" "${icon64}" "${metainfo}")
    if(NOT EXISTS "${f}")
        string(APPEND failures "missing: ${f}\n")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()

# The entry starts the installed program by its name and shows the icon.
file(STRINGS "${desktop}" lines)
foreach(want "Exec=${TITLE}" "Icon=${APP_ID}" "Name=${TITLE}")
    if(NOT want IN_LIST lines)
        string(APPEND failures "desktop entry lacks \"${want}\"\n")
    endif()
endforeach()

# Each icon is a PNG of the size its folder says.
foreach(pair "${icon}|0000002000000020|32 x 32" "${icon64}|0000004000000040|64 x 64")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 file)
    list(GET pair 1 want)
    list(GET pair 2 what)
    file(READ "${file}" head LIMIT 24 HEX)
    string(SUBSTRING "${head}" 0 16 signature)
    string(SUBSTRING "${head}" 32 16 size)
    if(NOT signature STREQUAL "89504e470d0a1a0a")
        string(APPEND failures "icon ${what} is not a PNG\n")
    elseif(NOT size STREQUAL want)
        string(APPEND failures "icon ${what} is not ${what} (IHDR ${size})\n")
    endif()
endforeach()

file(READ "${metainfo}" xml)
if(NOT xml MATCHES "<launchable type=\"desktop-id\">${APP_ID}\\.desktop</launchable>")
    string(APPEND failures "metainfo does not launch ${APP_ID}.desktop\n")
endif()
if(NOT xml MATCHES "<binary>${TITLE}</binary>")
    string(APPEND failures "metainfo does not provide the binary ${TITLE}\n")
endif()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()

find_program(appstreamcli appstreamcli)
if(appstreamcli)
    execute_process(COMMAND "${appstreamcli}" validate-tree --no-net "${STAGE}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "appstreamcli validate-tree:\n${out}")
    endif()
else()
    message("appstreamcli is not installed: tree checked without it")
endif()
message("installed tree as expected")

# What a distribution's catalogue builder makes of the tree: the component
# must come through with its icons (software centres want 64 x 64 at least),
# and the only hint allowed is AppStream 0.16 not knowing <developer> yet.
find_program(compose_binary appstreamcli-compose PATHS /usr/libexec NO_DEFAULT_PATH)
if(appstreamcli AND compose_binary)
    set(result "${STAGE}-compose")
    file(REMOVE_RECURSE "${result}")
    execute_process(COMMAND "${appstreamcli}" compose --origin=tervano "--result-root=${result}"
                            "--hints-dir=${result}/hints" "${STAGE}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "appstreamcli compose:\n${out}")
    endif()
    file(READ "${result}/hints/tervano.hints.yaml" hints)
    string(REGEX MATCHALL "tag: [a-z0-9-]+" tags "${hints}")
    if(hints MATCHES "hint: developer")
        list(FIND tags "tag: asv-unknown-tag" allowed)
        list(REMOVE_AT tags ${allowed})
    endif()
    if(tags)
        message(FATAL_ERROR "appstreamcli compose hints:\n${hints}")
    endif()
    foreach(size 64x64 128x128)
        if(NOT EXISTS "${result}/usr/share/swcatalog/icons/tervano/${size}/${APP_ID}.png")
            message(FATAL_ERROR "appstreamcli compose took no ${size} icon:\n${hints}")
        endif()
    endforeach()
    message("appstreamcli compose: component and icons taken")
else()
    message("appstreamcli compose is not installed: catalogue not composed")
endif()
