#pragma once
// The one rule for the blanks around a typed value (a folder, a file name, a
// number): a space, a tab, a line or page break or a carriage return. Every
// room takes them off the same way, so the editor and the engine read a
// field alike.

#include <string_view>

namespace platform {

constexpr bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// `text` without its leading and trailing blanks.
constexpr std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace platform
