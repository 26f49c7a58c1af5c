#pragma once

#include "platform/com.h"

#include <cstdint>

namespace wizard {

// Shows the wizard modally over `parent` and returns its result: 1 when closed
// on the finish page, -1 otherwise or when no window can be shown.
std::int32_t runWizard(platform::WindowHandle parent);

}  // namespace wizard
