/*
 * Checks which references scanCss finds in style text and where it places them. A table of
 * snippets pairs each text with the targets expected, in order, and looks up each target again at
 * its reported offset. A second test starts the scan at a given line and column, as for style text
 * inside a larger page.
 */
#include "html/css_scan.h"

#include <gtest/gtest.h>

namespace {

using html::CssReference;
using html::scanCss;
using html::SourcePosition;

struct CssCase {
    const char* label;
    const char* css;
    // Empty where nothing may be found, as for url() without a target.
    std::vector<std::string> targets;
};

TEST(CssScan, FindsUrlsAndImportsButNotCommentsOrStrings) {
    const CssCase cases[] = {
        {"quoted and bare url",
         "a{background:url('a.png')} b{background:URL( b.png )}",
         {"a.png", "b.png"}},
        {"import string and import url",
         "@import \"base.css\";\n@IMPORT url(print.css) print;",
         {"base.css", "print.css"}},
        {"comment", "/* url(no.png) @import 'no.css'; */ p{}", {}},
        {"string content", "p::before{content:\"url(no.png)\"}", {}},
        {"escaped quote",
         "p::before{content:'it\\'s url(no.png)'} q{background:url(yes.png)}",
         {"yes.png"}},
        {"name ending in url", "p{--myurl(no.png)}", {}},
        {"unterminated", "p{background:url(\"cut.png", {"cut.png"}},
        {"empty url", "p{background:url()}", {}},
    };
    for (const CssCase& test : cases) {
        std::vector<std::string> targets;
        for (const CssReference& found : scanCss(test.css)) {
            targets.push_back(found.target);
            // The offset is where the target stands in the text, for rewriting it there.
            EXPECT_EQ(std::string_view(test.css).substr(found.offset, found.target.size()),
                      found.target)
                << test.label;
        }
        EXPECT_EQ(targets, test.targets) << test.label;
    }
}

TEST(CssScan, PositionsCountLinesAndCharactersFromTheStart) {
    const auto found = scanCss("p{}\n/* \xE4\xB8\xAD */ q{background:url( \"x.png\")}", {10, 5});
    ASSERT_EQ(found.size(), 1u);
    // Line 11; the Chinese character is one column; the target starts after
    // the quote.
    EXPECT_EQ(found[0].position, (SourcePosition{11, 28}));
}

}  // namespace
