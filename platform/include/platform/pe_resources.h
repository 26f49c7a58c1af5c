#pragma once
// Reads resources out of a Windows executable image (PE) without loading it:
// the resource directory is walked from the bytes themselves.

#include "platform/export.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::uint16_t kResourceTypeIcon = 3;        // RT_ICON
inline constexpr std::uint16_t kResourceTypeGroupIcon = 14;  // RT_GROUP_ICON

// The bytes of resource (type, id) in its first language entry, or nullopt
// with the reason in *error when the image is not a PE file or lacks it.
QB_PLATFORM_API std::optional<std::string> findPeResource(std::string_view image,
                                                          std::uint16_t type, std::uint16_t id,
                                                          std::string* error = nullptr);

}  // namespace platform
