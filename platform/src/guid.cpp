/*
 * Creates random GUIDs and converts them between three forms: the Guid fields, 16 stored bytes,
 * and text in braces. createGuid fills bytes from the random device and goes through guidFromBytes
 * before it marks version and variant. Text shows the first three fields as numbers, most
 * significant digit first, so parseGuid assembles them itself and does not use guidFromBytes,
 * whose byte order belongs to the stored form.
 */
#include "platform/guid.h"

#include "platform/little_endian.h"

#include <cstdio>
#include <random>

namespace platform {
namespace {

// 32 digits, 4 dashes and 2 braces.
constexpr std::size_t kGuidTextLength = 38;
// Positions of the dashes in "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
constexpr std::size_t kDashPositions[] = {9, 14, 19, 24};

// Both cases are accepted: 'b' and 'B' give 11. The -1 marks anything else.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool isDashPosition(std::size_t pos) {
    for (std::size_t dash : kDashPositions) {
        if (pos == dash) return true;
    }
    return false;
}

}  // namespace

Guid createGuid() {
    std::random_device device;
    GuidBytes bytes{};
    // Each random word fills four bytes, lowest byte first, so four draws make up the 16.
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = device();
        for (std::size_t k = 0; k < 4; ++k)
            bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    Guid guid = guidFromBytes(bytes);
    // The top four bits are replaced: 0xABCD becomes 0x4BCD. Below, the top two bits of data4[0]
    // become binary 10, so 0xFF turns into 0xBF.
    guid.data3 = static_cast<std::uint16_t>((guid.data3 & 0x0FFF) | 0x4000);   // version 4
    guid.data4[0] = static_cast<std::uint8_t>((guid.data4[0] & 0x3F) | 0x80);  // RFC 4122 variant
    return guid;
}

std::string formatGuid(const Guid& guid) {
    char text[kGuidTextLength + 1];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(guid.data1), static_cast<unsigned>(guid.data2),
                  static_cast<unsigned>(guid.data3), guid.data4[0], guid.data4[1], guid.data4[2],
                  guid.data4[3], guid.data4[4], guid.data4[5], guid.data4[6], guid.data4[7]);
    return std::string(text, kGuidTextLength);
}

std::optional<Guid> parseGuid(std::string_view text) {
    // The length is checked first, so front and back are never asked of an empty text.
    if (text.size() != kGuidTextLength || text.front() != '{' || text.back() != '}')
        return std::nullopt;
    // The 32 digits in text order are exactly the bytes of Data1, Data2 and
    // Data3 read big-endian followed by Data4.
    std::uint8_t digits[32];
    std::size_t count = 0;
    for (std::size_t pos = 1; pos + 1 < text.size(); ++pos) {
        if (isDashPosition(pos)) {
            if (text[pos] != '-') return std::nullopt;
            continue;
        }
        const int value = hexValue(text[pos]);
        if (value < 0) return std::nullopt;
        // Between the braces lie 36 positions, 4 of them dashes, so a text that passes fills
        // `digits` exactly.
        digits[count++] = static_cast<std::uint8_t>(value);
    }
    // Joins two digits into a byte: 4 and 15 give 0x4F.
    auto byteAt = [&digits](std::size_t index) {
        return static_cast<std::uint8_t>(digits[2 * index] << 4 | digits[2 * index + 1]);
    };
    Guid guid;
    guid.data1 = static_cast<std::uint32_t>(byteAt(0)) << 24 |
                 static_cast<std::uint32_t>(byteAt(1)) << 16 |
                 static_cast<std::uint32_t>(byteAt(2)) << 8 | byteAt(3);
    guid.data2 = static_cast<std::uint16_t>(byteAt(4) << 8 | byteAt(5));
    guid.data3 = static_cast<std::uint16_t>(byteAt(6) << 8 | byteAt(7));
    for (std::size_t i = 0; i < guid.data4.size(); ++i) guid.data4[i] = byteAt(8 + i);
    return guid;
}

// Layout: data1 at offset 0, data2 at 4, data3 at 6, and data4 from 8 on, copied byte by byte.
// guidFromBytes must use the same offsets.
GuidBytes guidToBytes(const Guid& guid) {
    GuidBytes bytes{};
    writeU32(bytes.data(), guid.data1);
    writeU16(bytes.data() + 4, guid.data2);
    writeU16(bytes.data() + 6, guid.data3);
    for (std::size_t i = 0; i < guid.data4.size(); ++i) bytes[8 + i] = guid.data4[i];
    return bytes;
}

Guid guidFromBytes(const GuidBytes& bytes) {
    Guid guid;
    guid.data1 = readU32(bytes.data());
    guid.data2 = readU16(bytes.data() + 4);
    guid.data3 = readU16(bytes.data() + 6);
    for (std::size_t i = 0; i < guid.data4.size(); ++i) guid.data4[i] = bytes[8 + i];
    return guid;
}

}  // namespace platform
