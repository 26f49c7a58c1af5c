#pragma once
// The book file's path, the one rule of the engine's compile and of the
// editor's Compile and Launch commands.

#include "platform/export.h"

#include <string>
#include <string_view>

namespace platform {

// `fileName` joined to `folder` (as combinePath joins them), with ".exe" (a
// self-executing book) or ".ebk" appended unless the name already ends with
// it in any letter case.
QB_PLATFORM_API std::string bookOutputPath(std::string_view folder, std::string_view fileName,
                                           bool selfExecutable);

}  // namespace platform
