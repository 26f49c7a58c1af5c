# Fails when code outside the offline web setup makes a web view, page or
# profile of its own (cmake -DSOURCE_DIR=... -P this): every web view of every
# program comes from platform::OfflineWeb, which keeps it off the network and
# inside its book or source folder.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=repository -P web-views-confined.cmake")
endif()
set(setup platform/qt/src/offline_web.cpp platform/qt/include/platform/qt/offline_web.h)
# Made with new or make_unique, on the stack, or derived from; and the
# engine's default profile, which nothing of ours configures.
set(type "QWebEngine(View|Page|Profile)")
set(patterns
    "new[ \t\n]+${type}[ \t\n]*[({;]"
    "make_(unique|shared)<${type}>"
    "(^|[;{}(,][ \t\n]*)${type}[ \t\n]+[A-Za-z_][A-Za-z0-9_]*[ \t\n]*[({;]"
    "public[ \t\n]+${type}[ \t\n]*[{,]"
    "QWebEngineProfile::defaultProfile")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
set(found "")
foreach(source IN LISTS sources)
    if(source MATCHES "^build" OR source MATCHES "/build[^/]*/" OR source IN_LIST setup)
        continue()
    endif()
    file(READ "${SOURCE_DIR}/${source}" text)
    foreach(pattern IN LISTS patterns)
        string(REGEX MATCH "${pattern}" hit "${text}")
        if(hit)
            string(STRIP "${hit}" hit)
            string(APPEND found "\n  ${source}: ${hit}")
        endif()
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "web views made outside the offline web setup (use platform::OfflineWeb):${found}")
endif()
