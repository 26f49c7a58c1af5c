#pragma once
// Little-endian integers in byte strings: packages, icon files and executables
// all store their integers least significant byte first. Every read and write
// goes byte by byte on unsigned values, so it needs no alignment and gives the
// same result on any host. The caller has checked that the bytes are there.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace platform {

// The byte types a file's bytes come in: std::string's char and uint8_t.
template <typename B>
concept FileByte = std::same_as < std::remove_const_t<B>,
char > || std::same_as<std::remove_const_t<B>, unsigned char>;

template <std::unsigned_integral T, FileByte B>
constexpr T readLittleEndian(const B* at) noexcept {
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<T>(static_cast<T>(static_cast<unsigned char>(at[i])) << (8 * i));
    return value;
}

template <std::unsigned_integral T, FileByte B>
constexpr void writeLittleEndian(B* at, T value) noexcept {
    for (std::size_t i = 0; i < sizeof(T); ++i)
        at[i] = static_cast<B>(static_cast<unsigned char>(value >> (8 * i)));
}

template <std::unsigned_integral T>
void appendLittleEndian(std::string& out, T value) {
    char bytes[sizeof(T)];
    writeLittleEndian(bytes, value);
    out.append(bytes, sizeof(T));
}

template <FileByte B>
constexpr std::uint16_t readU16(const B* at) noexcept {
    return readLittleEndian<std::uint16_t>(at);
}
template <FileByte B>
constexpr std::uint32_t readU32(const B* at) noexcept {
    return readLittleEndian<std::uint32_t>(at);
}
template <FileByte B>
constexpr std::uint64_t readU64(const B* at) noexcept {
    return readLittleEndian<std::uint64_t>(at);
}

template <FileByte B>
constexpr void writeU16(B* at, std::uint16_t value) noexcept {
    writeLittleEndian(at, value);
}
template <FileByte B>
constexpr void writeU32(B* at, std::uint32_t value) noexcept {
    writeLittleEndian(at, value);
}

inline void appendU16(std::string& out, std::uint16_t value) { appendLittleEndian(out, value); }
inline void appendU32(std::string& out, std::uint32_t value) { appendLittleEndian(out, value); }

}  // namespace platform
