#pragma once
// The one letter-case fold of the EPUB room's files.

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

}  // namespace epub
