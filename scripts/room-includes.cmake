# Fails when a source file includes a header of a room that docs/architecture.md
# does not let its room use. Run from the source tree's root:
#   cmake -DROOT=<source dir> -P scripts/room-includes.cmake
#
# A guarded include is one whose path starts with a room's include prefix:
# "platform/path.h", "engine/qbcore.h", or inside the editor "pages/page_set.h".
# Anything else (Qt, the standard library, gtest, a room's own private headers)
# is not looked at. A room may always include itself; a room's tests/ may use
# what the room may use and the room itself, plus their own row if they have one.
#
# The table: one row per room, "room: what it may include", each entry a room
# (not the rooms below it: platform is not platform/qt), a single header (a
# room's public face, such as engine/qbcore.h) or a folder that is no room of
# its own, for every room inside it (editor/src). Add a row
# for a new room, and its name to the rooms that may use it.
cmake_minimum_required(VERSION 3.25)

set(QB_ROOMS
    "platform:"
    "platform/qt: platform"
    "platform/testing: platform"
    "vocabulary:"
    "package: platform"
    "project: html platform vocabulary"
    "html: platform"
    "check: html project package platform vocabulary"
    "engine: platform vocabulary package"
    "engine/tests: platform/qt"
    "wizard: project platform platform/qt"
    "reader: html package platform platform/qt vocabulary engine/reader_config.h"
    "tools: engine/qbcore.h engine/reader_config.h epub html package project check platform vocabulary"
    "editor: engine/qbcore.h wizard/qbwizard.h epub project check html platform platform/qt vocabulary"
    "bench: engine/qbcore.h package project platform vocabulary"
    # A room on the way: the EPUB export and import.
    "epub: html package project check platform"
    # The editor's own rooms (editor/src/<room>), top to bottom.
    "editor/src/shell: editor/src/tasks editor/src/pages editor/src/toc editor/src/previews editor/src/options editor/src/base"
    "editor/src/tasks: editor/src/pages editor/src/toc editor/src/base"
    "editor/src/pages: editor/src/toc editor/src/previews editor/src/base"
    "editor/src/toc: editor/src/base"
    "editor/src/previews: editor/src/base"
    "editor/src/options: editor/src/base"
    "editor/src/base:"
    "editor/main.cpp: editor/src/shell editor/src/options"
    "editor/tests: editor/src"
)

if(NOT ROOT)
    get_filename_component(ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

# The table's rooms, their top-level folders and the editor's own rooms.
set(keys "")
set(topFolders "")
set(editorRooms "")
foreach(row IN LISTS QB_ROOMS)
    if(NOT row MATCHES "^([^:]+):(.*)$")
        message(FATAL_ERROR "room-includes: not a row: ${row}")
    endif()
    set(key "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" uses)
    separate_arguments(uses UNIX_COMMAND "${uses}")
    list(APPEND keys "${key}")
    set("uses_${key}" ${uses})
    string(REGEX REPLACE "/.*" "" top "${key}")
    list(APPEND topFolders "${top}")
    if(key MATCHES "^editor/src/([^/]+)$")
        list(APPEND editorRooms "${CMAKE_MATCH_1}")
    endif()
endforeach()
list(REMOVE_DUPLICATES topFolders)

# True in `out` when `path` is `prefix` or lies below it.
function(lies_in path prefix out)
    string(LENGTH "${prefix}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(path STREQUAL prefix OR head STREQUAL "${prefix}/")
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

# The room a path belongs to: the longest row whose folder holds it.
function(room_of path out)
    set(best "")
    foreach(key IN LISTS keys)
        lies_in("${path}" "${key}" inside)
        string(LENGTH "${key}" length)
        string(LENGTH "${best}" bestLength)
        if(inside AND length GREATER bestLength)
            set(best "${key}")
        endif()
    endforeach()
    set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(files "")
foreach(top IN LISTS topFolders)
    file(GLOB_RECURSE found RELATIVE "${ROOT}" "${ROOT}/${top}/*.h" "${ROOT}/${top}/*.cpp")
    list(APPEND files ${found})
endforeach()

set(failures 0)
foreach(file IN LISTS files)
    # What every row holding the file lets it use.
    set(allowed "")
    foreach(key IN LISTS keys)
        lies_in("${file}" "${key}" inside)
        if(inside)
            list(APPEND allowed ${uses_${key}})
        endif()
    endforeach()
    file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
        string(REGEX REPLACE "/.*" "" first "${header}")
        if(NOT header MATCHES "/")
            continue()
        endif()
        lies_in("${file}" "editor" inEditor)
        if(inEditor AND first IN_LIST editorRooms)
            set(target "editor/src/${header}")
        elseif(first IN_LIST topFolders)
            set(target "${header}")
        else()
            continue()
        endif()
        room_of("${target}" targetRoom)
        lies_in("${file}" "${targetRoom}" own)
        if(own)
            continue()
        endif()
        set(ok FALSE)
        foreach(entry IN LISTS allowed)
            # A header by its path, a room by its name (not the rooms below
            # it), or a folder that is no room by every room inside it.
            if(entry IN_LIST keys)
                set(match FALSE)
                if(targetRoom STREQUAL entry)
                    set(match TRUE)
                endif()
            elseif(entry MATCHES "\\.h$")
                set(match FALSE)
                if(target STREQUAL entry)
                    set(match TRUE)
                endif()
            else()
                lies_in("${targetRoom}" "${entry}" match)
            endif()
            if(match)
                set(ok TRUE)
                break()
            endif()
        endforeach()
        if(NOT ok)
            room_of("${file}" room)
            message("${file}: ${room} may not include ${header} (${targetRoom})")
            math(EXPR failures "${failures} + 1")
        endif()
    endforeach()
endforeach()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} include(s) the room table does not allow; "
                        "see docs/architecture.md and scripts/room-includes.cmake")
endif()
list(LENGTH files count)
message(STATUS "room includes: ${count} files, every include allowed")
