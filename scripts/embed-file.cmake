# Writes the bytes of a file as a C++ initializer list ("0x3c,0x3f,...") for
# a source to include into an array:
#   cmake -DINPUT=file -DOUTPUT=file.inc -P embed-file.cmake
if(NOT INPUT OR NOT OUTPUT)
    message(FATAL_ERROR "usage: cmake -DINPUT=file -DOUTPUT=file.inc -P embed-file.cmake")
endif()
file(READ "${INPUT}" bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
# Lines of 16 bytes keep the file readable for a compiler's diagnostics.
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}" "${bytes}\n")
