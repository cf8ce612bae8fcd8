# SPDX-FileCopyrightText: 2026 The Tamrelo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# tamrelo_releases(FILE MAINTAINER) reads the list of releases (its format is
# described at its top) and sets, for the files that name the version:
#   TAMRELO_RELEASE_DATE       the newest release's date (YYYY-MM-DD)
#   TAMRELO_CHANGELOG          the Debian changelog, every release, newest first
#   TAMRELO_METAINFO_RELEASES  the <release> elements of the AppStream metainfo
# It stops the configuration when the newest release is not the project's
# version, so that a version bump cannot leave the old version's notes behind.
function(tamrelo_releases file maintainer)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(READ ${file} content)
    # CMake lists split at ";" and treat brackets specially: keep both out of
    # the list of lines and put them back in the texts.
    string(REPLACE ";" "@semicolon@" content "${content}")
    string(REPLACE "[" "@open-bracket@" content "${content}")
    string(REPLACE "]" "@close-bracket@" content "${content}")
    string(REPLACE "\n" ";" lines "${content}")

    set(versions)
    set(number 0)
    set(current_change)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(line MATCHES "^#" OR line MATCHES "^[ \t]*$")
            continue()
        elseif(line MATCHES "^([0-9]+\\.[0-9]+\\.[0-9]+) ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
            set(version ${CMAKE_MATCH_1})
            if(versions)
                list(GET versions -1 newer)
                if(NOT newer VERSION_GREATER version)
                    message(FATAL_ERROR "${file}:${number}: release ${version} is not older than ${newer}")
                endif()
            endif()
            list(APPEND versions ${version})
            set(date_${version} ${CMAKE_MATCH_2})
            set(en_${version})
            set(bg_${version})
            set(current_change)
        elseif(line MATCHES "^  (en|bg): (.+)$" AND versions)
            list(LENGTH ${CMAKE_MATCH_1}_${version} index)
            set(current_change ${CMAKE_MATCH_1}_${version}_${index})
            list(APPEND ${CMAKE_MATCH_1}_${version} ${index})
            set(${current_change} "${CMAKE_MATCH_2}")
        elseif(line MATCHES "^      +([^ ].*)$" AND current_change)
            string(APPEND ${current_change} "\n${CMAKE_MATCH_1}")
        else()
            message(FATAL_ERROR "${file}:${number}: neither a release, nor a change, nor its next line: ${line}")
        endif()
    endforeach()

    if(NOT versions)
        message(FATAL_ERROR "${file}: no release")
    endif()
    list(GET versions 0 newest)
    if(NOT newest STREQUAL PROJECT_VERSION)
        message(FATAL_ERROR "${file}: the newest release is ${newest}, the project's version is "
            "${PROJECT_VERSION}: add release ${PROJECT_VERSION} with its changes")
    endif()

    set(changelog)
    set(metainfo)
    foreach(version IN LISTS versions)
        list(LENGTH en_${version} en_count)
        list(LENGTH bg_${version} bg_count)
        if(en_count EQUAL 0 OR NOT en_count EQUAL bg_count)
            message(FATAL_ERROR "${file}: release ${version} has ${en_count} changes in English "
                "and ${bg_count} in Bulgarian: each change needs both, at least one")
        endif()
        execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -R -d "${date_${version}} 12:00:00 UTC"
            OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

        string(APPEND changelog "tamrelo (${version}) unstable; urgency=medium\n\n")
        foreach(index IN LISTS en_${version})
            string(REPLACE "\n" "\n    " text "${en_${version}_${index}}")
            string(APPEND changelog "  * ${text}\n")
        endforeach()
        string(APPEND changelog "\n -- ${maintainer}  ${stamp}\n\n")

        string(APPEND metainfo "    <release version=\"${version}\" date=\"${date_${version}}\">\n"
            "      <description>\n")
        # Each change in English, the untranslated text, then in Bulgarian.
        foreach(index IN LISTS en_${version})
            foreach(language en bg)
                set(text "${${language}_${version}_${index}}")
                string(REPLACE "&" "&amp;" text "${text}")
                string(REPLACE "<" "&lt;" text "${text}")
                string(REPLACE ">" "&gt;" text "${text}")
                string(REPLACE "\n" "\n          " text "${text}")
                if(language STREQUAL "en")
                    set(open "<p>")
                else()
                    set(open "<p xml:lang=\"${language}\">")
                endif()
                string(APPEND metainfo "        ${open}\n          ${text}\n        </p>\n")
            endforeach()
        endforeach()
        string(APPEND metainfo "      </description>\n    </release>\n")
    endforeach()
    string(STRIP "${changelog}" changelog)
    string(STRIP "${metainfo}" metainfo)

    foreach(name changelog metainfo)
        string(REPLACE "@semicolon@" ";" ${name} "${${name}}")
        string(REPLACE "@open-bracket@" "[" ${name} "${${name}}")
        string(REPLACE "@close-bracket@" "]" ${name} "${${name}}")
    endforeach()

    set(TAMRELO_RELEASE_DATE ${date_${newest}} PARENT_SCOPE)
    set(TAMRELO_CHANGELOG "${changelog}\n" PARENT_SCOPE)
    set(TAMRELO_METAINFO_RELEASES "${metainfo}" PARENT_SCOPE)
endfunction()
