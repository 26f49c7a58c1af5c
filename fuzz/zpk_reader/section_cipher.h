#pragma once
// The seed maker and the fuzz harness convert between a book file and its
// plain form, whose sections are stored without the cipher.

#include "package/rc4.h"
#include "package/zpk_format.h"
#include "platform/little_endian.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

// Runs the keystream over every section that the header at offset 0 points
// to and that lies within `bytes`: enciphers the plain form, deciphers a book
// file (RC4 is its own inverse). Absent sections and other bytes stay as they
// are.
inline void applySectionCipher(std::string& bytes) {
    if (bytes.size() < package::kZpkHeaderSize) return;
    package::ZpkGuidBytes key{};
    std::copy_n(bytes.begin() + package::kZpkGuidOffset, key.size(), key.begin());
    for (int slot = 0; slot < 3; ++slot) {
        const std::uint64_t position =
            platform::readU32(bytes.data() + package::kZpkSlotsOffset + 4 * slot);
        if (position == 0 || position + 4 > bytes.size()) continue;
        const std::uint64_t length = platform::readU32(bytes.data() + position);
        if (position + 4 + length > bytes.size()) continue;
        package::Rc4(key).apply(
            std::span(reinterpret_cast<std::uint8_t*>(bytes.data()) + position + 4, length));
    }
}
