#pragma once
// Whole-file reading and safe replacement.

#include "platform/export.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The file's bytes, or nullopt with a reason in *error.
QB_PLATFORM_API std::optional<std::string> readFileBytes(const std::string& path,
                                                         std::string* error = nullptr);

// Writes a temporary file beside `path`, flushes it to disk and renames it
// over `path`: the old content survives every failure. Returns false with a
// reason in *error.
QB_PLATFORM_API bool replaceFileSafely(const std::string& path, std::string_view content,
                                       std::string* error = nullptr);

}  // namespace platform
