#pragma once
// The running program: its file and its folder (the host folder, where the
// reader stub and the default book icon are looked up).

#include "platform/export.h"

#include <string>

namespace platform {

QB_PLATFORM_API std::string executablePath();
QB_PLATFORM_API std::string hostFolder();

}  // namespace platform
