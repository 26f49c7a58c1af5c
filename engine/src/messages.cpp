/*
 * Fills in message patterns and shows error boxes.
 */
#include "messages.h"

#include "platform/ui.h"

namespace engine {

// Only the first "%s" is replaced; a pattern without one comes back unchanged.
std::string formatMessage(std::string_view pattern, std::string_view value) {
    std::string text(pattern);
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

void showError(platform::WindowHandle owner, const std::string& text) {
    platform::showMessage(owner, text, "Error");
}

}  // namespace engine
