# Fails when a translation file (cmake -DTS_FILE=... -P this) holds a text
# without its translation: an unfinished or empty one, as lupdate leaves each
# new text of the program until someone translates it.
if(NOT TS_FILE)
    message(FATAL_ERROR "usage: cmake -DTS_FILE=file.ts -P translations-complete.cmake")
endif()
file(READ "${TS_FILE}" ts)
string(FIND "${ts}" "<message" firstMessage)
if(firstMessage EQUAL -1)
    message(FATAL_ERROR "${TS_FILE} holds no texts")
endif()

set(space "[ \t\r\n]*")
set(comments "(<[a-z]*comment>[^<]*</[a-z]*comment>${space})*")
string(REGEX MATCHALL
    "<source>[^<]*</source>${space}${comments}<translation[^>]*(type=\"unfinished\"[^>]*>|>${space}</translation>|/>)"
    untranslated "${ts}")
if(untranslated)
    set(sources "")
    foreach(message IN LISTS untranslated)
        string(REGEX REPLACE "^<source>([^<]*)</source>.*" "\\1" source "${message}")
        string(APPEND sources "\n  ${source}")
    endforeach()
    message(FATAL_ERROR "${TS_FILE}: texts without their translation:${sources}")
endif()
