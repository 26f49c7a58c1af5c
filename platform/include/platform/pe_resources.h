#pragma once
// Reads resources out of an executable image without loading it: the
// resource directory is walked from the bytes themselves. A Windows image (PE)
// names its resource directory in its headers; our own ELF executables carry
// the same directory in a section named ".rsrc", with addresses counted from
// the start of that section.

#include "platform/expected.h"
#include "platform/export.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::uint16_t kResourceTypeIcon = 3;        // RT_ICON
inline constexpr std::uint16_t kResourceTypeGroupIcon = 14;  // RT_GROUP_ICON

// The bytes of resource (type, id) in its first language entry, or the
// reason there are none: the image is neither a PE nor an ELF executable with
// resources, or lacks that resource.
QB_PLATFORM_API Expected<std::string> findPeResource(std::string_view image, std::uint16_t type,
                                                     std::uint16_t id);

// A resource directory holding `iconImage` as RT_ICON 1 and an RT_GROUP_ICON 1
// that describes it, both language-neutral, with addresses counted from the
// start of the directory: the content of an ELF ".rsrc" section.
QB_PLATFORM_API std::string buildIconResourceSection(const std::string& iconImage);

// A small valid PE32 image whose only section, ".rsrc", holds
// `resourceSection` (as built above) with its addresses moved to where the
// section lies. Throws std::invalid_argument when `resourceSection` is not a
// resource directory.
QB_PLATFORM_API std::string buildMinimalPe(const std::string& resourceSection);

}  // namespace platform
