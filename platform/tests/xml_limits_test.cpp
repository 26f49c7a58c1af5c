/*
 * Checks which XML texts platform::admitXml refuses for having too many attributes in one element,
 * and the message it gives. Rows sit at the limit, one above it, or hide '=' and '>' where they
 * must not count.
 */
#include "platform/xml_limits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Numbers the attributes so that no name repeats: element(2) gives <e a0="v" a1="v"/>.
std::string element(std::size_t attributes, const std::string& value = "v") {
    std::string xml = "<e";
    for (std::size_t i = 0; i < attributes; ++i)
        xml += " a" + std::to_string(i) + "=\"" + value + '"';
    return xml + "/>";
}

TEST(XmlLimitsTest, RefusesOnlyElementsWithTooManyAttributes) {
    const std::size_t limit = platform::kMaxXmlAttributes;
    const struct {
        const char* label;
        std::string xml;
        bool refused;
    } cases[] = {
        {"at the limit", "<project>" + element(limit) + "</project>", false},
        {"one more", "<project>\n\n" + element(limit + 1) + "</project>", true},
        {"'=' inside values", element(3, std::string(limit + 1, '=')), false},
        {"'>' inside a value", "<e a=\"x>y\" " + element(limit + 1).substr(3), true},
        {"inside a comment", "<!--" + element(limit + 1) + "--><p/>", false},
        {"inside CDATA", "<p><![CDATA[" + element(limit + 1) + "]]></p>", false},
        {"in a declaration", "<?xml " + std::string(limit + 1, '=') + "?><p/>", false},
        {"unterminated tag", "<e " + std::string(limit + 1, '='), true},
    };
    for (const auto& c : cases) {
        const auto admitted = platform::admitXml(c.xml);
        EXPECT_EQ(!admitted, c.refused) << c.label;
    }
    EXPECT_EQ(platform::admitXml("<project>\n\n" + element(limit + 1) + "</project>").reason(),
              "the element at line 3 has more than 256 attributes");
}

}  // namespace
