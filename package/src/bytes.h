/*
 * Integers are split and joined one byte at a time with shifts, so the result is the same on hosts
 * of either byte order and the address needs no alignment.
 */
#pragma once
// Little-endian integers of the package format.

#include <cstdint>
#include <string>

namespace package {

inline void appendU16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

inline void appendU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

inline void storeU32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// No length is checked: the caller makes sure four bytes are there. Bytes 34 12 00 00 give 0x1234.
inline std::uint32_t loadU32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

inline std::uint32_t loadU32(const char* at) {
    return loadU32(reinterpret_cast<const std::uint8_t*>(at));
}

inline std::uint16_t loadU16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

}  // namespace package
