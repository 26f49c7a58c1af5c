#include "platform/xml_limits.h"

#include <algorithm>
#include <string>

namespace platform {

Expected<void> admitXml(std::string_view xml) {
    std::size_t at = 0;
    // Moves past the first `end` from `at`, or to the end of the text.
    const auto skipPast = [&](std::string_view end) {
        const std::size_t found = xml.find(end, at);
        at = found == std::string_view::npos ? xml.size() : found + end.size();
    };
    while ((at = xml.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = xml.substr(at);
        if (rest.starts_with("<!--")) {
            skipPast("-->");
        } else if (rest.starts_with("<![CDATA[")) {
            skipPast("]]>");
        } else if (rest.starts_with("<?")) {
            skipPast("?>");
        } else if (rest.starts_with("<!") || rest.starts_with("</")) {
            skipPast(">");
        } else {
            // A start tag: each attribute has one '=' outside quoted values.
            const std::size_t start = at;
            std::size_t attributes = 0;
            char quote = 0;
            for (++at; at < xml.size() && (quote || xml[at] != '>'); ++at) {
                const char c = xml[at];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=' && ++attributes > kMaxXmlAttributes) {
                    const auto line = 1 + std::count(xml.begin(), xml.begin() + start, '\n');
                    return Failure{"the element at line " + std::to_string(line) +
                                   " has more than " + std::to_string(kMaxXmlAttributes) +
                                   " attributes"};
                }
            }
        }
    }
    return {};
}

}  // namespace platform
