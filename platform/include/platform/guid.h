#pragma once
// GUIDs: creation (random, version 4), the registry text form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" and the 16-byte in-memory layout.

#include "platform/export.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    friend bool operator==(const Guid&, const Guid&) = default;
};

using GuidBytes = std::array<std::uint8_t, 16>;

QB_PLATFORM_API Guid createGuid();
// 38 characters: braces, upper-case hexadecimal digits in groups 8-4-4-4-12.
QB_PLATFORM_API std::string formatGuid(const Guid& guid);
// Accepts exactly the registry form (either letter case); anything else is
// reported as nullopt, never guessed.
QB_PLATFORM_API std::optional<Guid> parseGuid(std::string_view text);
// The in-memory layout: Data1, Data2, Data3 little-endian, then Data4.
QB_PLATFORM_API GuidBytes guidToBytes(const Guid& guid);
QB_PLATFORM_API Guid guidFromBytes(const GuidBytes& bytes);

}  // namespace platform
