# The sources a package reader needs (no writer, no platform layer), shared
# by the library and the standalone fuzzer build.
set(QB_PACKAGE_READER_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/rc4.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/zpk_codec.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/zpk_format.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/zpk_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/zpk_tree.cpp)
