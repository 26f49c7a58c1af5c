#pragma once
// How the project file spells a CDATA value such as `comments`: "]]>" cannot
// stand inside one CDATA section, so a text holding it is written as adjacent
// sections split inside the marker. Reading joins the first CDATA section with
// the sections directly after it. Every room that reads the file uses this one
// rule (it needs tinyxml2, which those rooms link).

#include <tinyxml2.h>

#include <string>

namespace vocabulary {

inline std::string joinedCdata(const tinyxml2::XMLElement& element) {
    const auto isCdata = [](const tinyxml2::XMLNode* node) {
        return node->ToText() && node->ToText()->CData();
    };
    const tinyxml2::XMLNode* node = element.FirstChild();
    while (node && !isCdata(node)) node = node->NextSibling();
    std::string text;
    for (; node && isCdata(node); node = node->NextSibling()) text += node->Value();
    return text;
}

}  // namespace vocabulary
