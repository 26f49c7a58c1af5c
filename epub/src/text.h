#pragma once
// Small text helpers the EPUB room's files share.

#include <cctype>
#include <string>
#include <string_view>

namespace epub {

// ASCII letters in lower case; other bytes as they are.
inline std::string lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// Runs of white space as one space, none at the ends.
inline std::string collapsedSpaces(std::string_view text) {
    std::string collapsed;
    for (const char c : text) {
        const bool space = std::isspace(static_cast<unsigned char>(c));
        if (space && (collapsed.empty() || collapsed.back() == ' ')) continue;
        collapsed += space ? ' ' : c;
    }
    if (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
    return collapsed;
}

}  // namespace epub
