# The sources a package reader needs (no writer), shared by the library and
# the standalone fuzzer build. The platform files are the ones the reader
# opens books with; the library takes them from qbplatform instead.
set(QB_PACKAGE_READER_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/rc4.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/zpk_codec.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/zpk_format.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/zpk_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/zpk_tree.cpp)
set(QB_PACKAGE_READER_PLATFORM_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../platform/src/file_io.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/src/path.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/src/xml_limits.cpp)
set(QB_PACKAGE_READER_PLATFORM_INCLUDE_DIR ${CMAKE_CURRENT_LIST_DIR}/../platform/include)
