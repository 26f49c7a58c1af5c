/*
 * Checks the HTML scanner on small pages written into the tests: which references it finds and
 * where, which anchors, title and headings it collects, and how it copes with broken or huge
 * input. Each test scans its text with scanHtml, makes sure a result came back, and then compares
 * its fields with fixed expectations. The tests share only a lookup helper and can run in any
 * order.
 */
#include "check/html_scan.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using check::HtmlPage;
using check::Reference;
using check::ReferenceKind;
using check::scanHtml;

// Gives the first reference with this target, or null. The pointer leads into `page`, which must
// outlive it.
const Reference* findTarget(const HtmlPage& page, const std::string& target) {
    const auto at = std::find_if(page.references.begin(), page.references.end(),
                                 [&](const Reference& found) { return found.target == target; });
    return at == page.references.end() ? nullptr : &*at;
}

TEST(HtmlScan, ReadsEveryKindOfReferenceWithItsPosition) {
    const auto page = scanHtml(
        "<html><head>\n"
        "<link rel=\"Stylesheet alternate\" href=\"s.css\"><link rel=\"next\" href=\"n.htm\">\n"
        "<style>p { background: url(bg.png) }</style></head>\n"
        "<body background=\"body.png\"><a href='a.htm?x&amp;y'>a</a><area href=area.htm>\n"
        "<img src=\"i.png\"><iframe src=\"f.htm\"></iframe><script src=\"s.js\"></script>\n"
        "<video src=\"v.mp4\" poster=\"p.png\"></video><object data=\"o.swf\"></object>\n"
        "<p style=\"background:url(inline.png)\"><svg><a href=\"svg.htm\"/></svg></body></html>");
    ASSERT_TRUE(page);
    // Targets are expected decoded, so "&amp;" in the source appears as "&" here. The rel value
    // decides what a link element counts as: "Stylesheet alternate" makes a resource in spite of
    // its capital letter and second word, while "next" makes a link.
    const std::pair<const char*, ReferenceKind> expected[] = {
        {"s.css", ReferenceKind::resource},      {"n.htm", ReferenceKind::link},
        {"bg.png", ReferenceKind::resource},     {"body.png", ReferenceKind::resource},
        {"a.htm?x&y", ReferenceKind::link},      {"area.htm", ReferenceKind::link},
        {"i.png", ReferenceKind::resource},      {"f.htm", ReferenceKind::frame},
        {"s.js", ReferenceKind::resource},       {"v.mp4", ReferenceKind::resource},
        {"p.png", ReferenceKind::resource},      {"o.swf", ReferenceKind::resource},
        {"inline.png", ReferenceKind::resource},
    };
    for (const auto& [target, kind] : expected) {
        const Reference* found = findTarget(*page, target);
        // An assertion rather than an expectation, because the next line dereferences the pointer.
        ASSERT_NE(found, nullptr) << target;
        EXPECT_EQ(found->kind, kind) << target;
    }
    EXPECT_EQ(findTarget(*page, "svg.htm"), nullptr) << "SVG links are not HTML links";
    // Positions are those of the value's first character, 1-based.
    EXPECT_EQ(findTarget(*page, "s.css")->position, (check::SourcePosition{2, 40}));
    // Columns count the source as written: the "&amp;" earlier on this line takes five columns,
    // not one.
    EXPECT_EQ(findTarget(*page, "area.htm")->position, (check::SourcePosition{4, 69}));
    EXPECT_EQ(findTarget(*page, "bg.png")->position, (check::SourcePosition{3, 28}));
    EXPECT_EQ(findTarget(*page, "inline.png")->position, (check::SourcePosition{7, 26}));
}

TEST(HtmlScan, ReadsAnchorsTitleAndHeadings) {
    const auto page = scanHtml(
        "<title>  The   book\n title </title>"
        "<h1 id=\"h\">One</h1><p id=p><a name=\"old\">x</a>"
        "<section id=\"sec\"><h2>Two <b>bold</b></h2><h3>Three</h3></section>"
        "<h2><a id=\"inner\"></a>Four</h2><h4 id=\"h4\">Not listed</h4>");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title, "The book title");
    // Sorted in a copy, so the test fixes which anchors are found but not their order. "h4" is
    // among them although its heading is not listed.
    std::vector<std::string> anchors = page->anchors;
    std::sort(anchors.begin(), anchors.end());
    EXPECT_EQ(anchors, (std::vector<std::string>{"h", "h4", "inner", "old", "p", "sec"}));
    // Stops the test on a wrong count, since the loop below indexes four headings.
    ASSERT_EQ(page->headings.size(), 4u);
    // A heading's anchor may be its own id ("h"), that of the section it opens ("sec"), or one
    // inside it ("inner"). "Three" is the second heading of that section and gets none. Text
    // within nested tags is joined, as in "Two bold".
    const std::tuple<int, const char*, const char*> expected[] = {
        {1, "One", "h"}, {2, "Two bold", "sec"}, {3, "Three", ""}, {2, "Four", "inner"}};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& [level, text, anchor] = expected[i];
        EXPECT_EQ(page->headings[i].level, level) << i;
        EXPECT_EQ(page->headings[i].text, text) << i;
        EXPECT_EQ(page->headings[i].anchor, anchor) << i;
    }
}

TEST(HtmlScan, SurvivesHostilePages) {
    // The page with NUL bytes is built with an explicit length of 23; without it the string would
    // end at the first NUL.
    const std::pair<const char*, std::string> pages[] = {
        {"unclosed tags", "<html><body><div><p><a href=\"a.htm\"><table><tr><td><b><i"},
        {"NUL bytes", std::string("<a href=\"x\0y.htm\">\0</a>", 23)},
        {"invalid UTF-8", "<a href=\"\xFF\xFE.htm\">\xC3\x28\xE2\x82</a>"},
        {"GBK text", "<title>\xD6\xD0\xCE\xC4</title><a href=\"\xD6\xD0.htm\">x</a>"},
        {"deep div nesting",
         [] {
             // Repeats an unclosed tag until the text reaches 10 MiB, so the nesting is as deep as
             // the page is long.
             std::string html;
             while (html.size() < (std::size_t{10} << 20)) html += "<div>";
             return html;
         }()},
    };
    for (const auto& [label, html] : pages) {
        // A page beyond the parser's budget is given up; any other is read.
        const auto page = scanHtml(html);
        // For the huge page it is enough that scanHtml returns, with or without a result. The
        // other pages are far below 1000 bytes and go on to the checks.
        if (html.size() >= 1000) continue;
        ASSERT_TRUE(page) << label;
        // Each short page holds one link, which must be found despite the damage around or inside
        // it.
        EXPECT_EQ(page->references.size(), 1u) << label;
    }
}

}  // namespace
