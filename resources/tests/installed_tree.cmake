# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the project into a scratch tree and checks that the desktop entry,
# the icon, the metainfo and the executable find each other there, and that
# the lower-case command and its manual page lead to the program's. Run as:
#   cmake -DBUILD_DIR=... -DSTAGE=... -DCONFIG=... -DCOMPONENT=... -DTITLE=...
#         -DAPP_ID=... -DBINDIR=bin -DDATADIR=share -DMANDIR=share/man
#         -P installed_tree.cmake

cmake_minimum_required(VERSION 3.25)

# The build tree's own install_manifest.txt belongs to the user's install
# (the uninstall line reads it): installing the component by name must leave
# it as it was.
set(manifest "${BUILD_DIR}/install_manifest.txt")
function(manifest_state out)
    if(EXISTS "${manifest}")
        file(SHA256 "${manifest}" state)
    else()
        set(state absent)
    endif()
    set(${out} "${state}" PARENT_SCOPE)
endfunction()
manifest_state(manifest_before)

file(REMOVE_RECURSE "${STAGE}")
set(config_args "")
if(CONFIG)
    set(config_args --config "${CONFIG}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${STAGE}/usr"
                        --component "${COMPONENT}" ${config_args}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "installing into ${STAGE} failed (${status})")
endif()
manifest_state(manifest_after)
if(NOT manifest_after STREQUAL manifest_before)
    message(FATAL_ERROR "installing into ${STAGE} changed ${manifest}")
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

# `tervano` beside `Tervano`, and its page beside the program's: relative
# links, so that they hold wherever the tree is installed.
string(TOLOWER "${TITLE}" command)
set(links "")
if(NOT command STREQUAL TITLE)
    set(links "${BINDIR}/${command}|${TITLE}" "${MANDIR}/man1/${command}.1|${TITLE}.1")
endif()
foreach(pair IN LISTS links)
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 link)
    list(GET pair 1 want)
    if(NOT IS_SYMLINK "${root}/${link}")
        string(APPEND failures "not a link: ${link}\n")
        continue()
    endif()
    file(READ_SYMLINK "${root}/${link}" target)
    if(NOT target STREQUAL want)
        string(APPEND failures "${link} leads to \"${target}\", not \"${want}\"\n")
    endif()
endforeach()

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
    # The tree as a whole, with what the metainfo test allows.
    include("${CMAKE_CURRENT_LIST_DIR}/appstream.cmake")
    set(TOOL appstreamcli)
    set(ARGS validate-tree --no-net)
    set(FILE "${STAGE}")
    set(ALLOW "${APPSTREAM_ALLOW}")
    set(WARN_SINCE "${APPSTREAM_WARN_SINCE}")
    set(WARN "${APPSTREAM_WARN}")
    include("${CMAKE_CURRENT_LIST_DIR}/validate.cmake")
else()
    message("appstreamcli is not installed: tree checked without it")
endif()
message("installed tree as expected")

# What a distribution's catalogue builder makes of the tree: the component
# must come through with its icons (software centres want 64 x 64 at least),
# and the only hints allowed are those the metainfo test allows: AppStream
# 0.16 not knowing <developer> yet, 1.0 finding <developer_name> out of date
# and missing a homepage.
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
    # What validate may say (appstream.cmake: a tag, perhaps with its hint),
    # compose says as asv-<tag>, once.
    foreach(allowed IN LISTS APPSTREAM_ALLOW)
        string(REPLACE " " ";" words "${allowed}")
        list(GET words 0 tag)
        list(LENGTH words n)
        if(n GREATER 1)
            list(GET words 1 hint)
            if(NOT hints MATCHES "hint: ${hint}")
                continue()
            endif()
        endif()
        list(FIND tags "tag: asv-${tag}" at)
        if(at GREATER -1)
            list(REMOVE_AT tags ${at})
        endif()
    endforeach()
    # `version`: the tool's, as validate.cmake read it above.
    if(version VERSION_GREATER_EQUAL APPSTREAM_WARN_SINCE)
        list(REMOVE_ITEM tags "tag: asv-${APPSTREAM_WARN}")
    endif()
    if(tags)
        message(FATAL_ERROR "appstreamcli compose hints:\n${hints}")
    endif()
    foreach(size 64x64 128x128)
        if(NOT EXISTS "${result}/usr/share/swcatalog/icons/tervano/${size}/${APP_ID}.png")
            message(FATAL_ERROR "appstreamcli compose took no ${size} icon:\n${hints}")
        endif()
    endforeach()
    # A program written in German is complete in German, translation files
    # or not.
    execute_process(COMMAND gzip -dc "${result}/usr/share/swcatalog/xml/tervano.xml.gz"
                    OUTPUT_VARIABLE catalogue COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "<lang[^>]*>[^<]*</lang>" languages "${catalogue}")
    if(NOT languages STREQUAL "<lang percentage=\"100\">de</lang>")
        message(FATAL_ERROR "appstreamcli compose gives the languages \"${languages}\", "
                            "not German at 100 %:\n${catalogue}")
    endif()
    message("appstreamcli compose: component, icons and German at 100 % taken")
else()
    message("appstreamcli compose is not installed: catalogue not composed")
endif()
