#pragma once
// The engine's message boxes. Every text is the engine's own, in English.

#include "platform/com.h"

#include <string>
#include <string_view>

namespace engine {

// `pattern` with its "%s" replaced by `value`.
std::string formatMessage(std::string_view pattern, std::string_view value);

// A message box with the caption "Error", an OK button and no icon.
void showError(platform::WindowHandle owner, const std::string& text);

}  // namespace engine
