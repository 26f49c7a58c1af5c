/*
 * Checks what scanPage gathers from an HTML page: references with their kinds and positions,
 * anchors, the title, and headings with their text and anchor. Each test feeds a small page
 * written in place and compares the lists in the result, mostly in document order. Others feed
 * damaged input, or headings nested very deep, to see that the scan still ends with a sound
 * result. The last page imitates generated documentation, where the parts around the content have
 * to be told from the content itself.
 */
#include "html/page_scan.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using html::PageScan;
using html::Reference;
using html::ReferenceKind;

platform::Expected<PageScan> scanHtml(std::string_view utf8) { return html::scanPage(utf8); }

// Returns the first reference with this target, or null. The pointer leads into page.references,
// so the page has to outlive it.
const Reference* findTarget(const PageScan& page, const std::string& target) {
    const auto at = std::find_if(page.references.begin(), page.references.end(),
                                 [&](const Reference& found) { return found.target == target; });
    return at == page.references.end() ? nullptr : &*at;
}

TEST(PageScan, ReadsEveryKindOfReferenceWithItsPosition) {
    const auto page = scanHtml(
        "<html><head>\n"
        "<link rel=\"Stylesheet alternate\" href=\"s.css\"><link rel=\"next\" href=\"n.htm\">\n"
        "<style>p { background: url(bg.png) }</style></head>\n"
        "<body background=\"body.png\"><a href='a.htm?x&amp;y'>a</a><area href=area.htm>\n"
        "<img src=\"i.png\"><iframe src=\"f.htm\"></iframe><script src=\"s.js\"></script>\n"
        "<video src=\"v.mp4\" poster=\"p.png\"></video><object data=\"o.swf\"></object>\n"
        "<p style=\"background:url(inline.png)\"><svg><a href=\"svg.htm\"/></svg></body></html>");
    ASSERT_TRUE(page);
    // The rel words are matched one by one and without regard to case: "Stylesheet alternate"
    // makes a resource, "next" a plain link. Targets are expected with character references
    // decoded, so &amp; becomes &.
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
        // Ends the test when a target is missing, so the position checks below the loop can use
        // findTarget's result without a null test: their targets are all in the table.
        ASSERT_NE(found, nullptr) << target;
        EXPECT_EQ(found->kind, kind) << target;
    }
    EXPECT_EQ(findTarget(*page, "svg.htm"), nullptr) << "SVG links are not HTML links";
    // Positions are those of the value's first character, 1-based.
    EXPECT_EQ(findTarget(*page, "s.css")->position, (html::SourcePosition{2, 40}));
    // Columns count the page as written, not as decoded: the &amp; earlier on this line takes five
    // columns, which puts the unquoted value at 69.
    EXPECT_EQ(findTarget(*page, "area.htm")->position, (html::SourcePosition{4, 69}));
    EXPECT_EQ(findTarget(*page, "bg.png")->position, (html::SourcePosition{3, 28}));
    EXPECT_EQ(findTarget(*page, "inline.png")->position, (html::SourcePosition{7, 26}));
}

// An empty value still has a place in the page: after its quote, or, not
// written, the attribute's own. The parser keeps no place for a value not
// written: a page parsed before must not lend it one.
TEST(PageScan, EmptyValuesArePlacedInThePage) {
    // The long filler puts this page's values beyond offset 3000, so a place left over from it
    // would stand out among the small columns expected below.
    ASSERT_TRUE(scanHtml("<p>" + std::string(3000, 'x') + "<a href=\"x.htm\" title=\"t\">x</a>"));
    const auto page = scanHtml("<p>\n<a href=\"\">quoted</a> <area href=> <img src>");
    ASSERT_TRUE(page);
    // An empty value still makes a reference here, unlike an empty url() in style text.
    ASSERT_EQ(page->references.size(), 3u);
    EXPECT_EQ(page->references[0].position, (html::SourcePosition{2, 10}));
    // With nothing written after href= the place is the attribute name's: the first link ends at
    // column 21, "<area " takes 23 to 28, and href starts at 29. The bare src after it is placed
    // likewise.
    EXPECT_EQ(page->references[1].position, (html::SourcePosition{2, 29}));
    EXPECT_EQ(page->references[2].position, (html::SourcePosition{2, 41}));
}

TEST(PageScan, ReadsAnchorsTitleAndHeadings) {
    const auto page = scanHtml(
        "<title>  The   book\n title </title>"
        "<h1 id=\"h\">One</h1><p id=p><a name=\"old\">x</a>"
        "<section id=\"sec\"><h2>Two <b>bold</b></h2><h3>Three</h3></section>"
        "<h2><a id=\"inner\"></a>Four</h2><h4 id=\"h4\">Not listed</h4>");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title, "The book title");
    // Sorted in a copy, so the test does not depend on the order in which ids and names were
    // gathered.
    std::vector<std::string> anchors = page->anchors;
    std::sort(anchors.begin(), anchors.end());
    EXPECT_EQ(anchors, (std::vector<std::string>{"h", "h4", "inner", "old", "p", "sec"}));
    ASSERT_EQ(page->headings.size(), 4u);
    // A heading takes its own id, else that of the section it opens, else one inside it. "Two
    // bold" uses up sec, so "Three" in the same section gets none. The h4 is left out of the
    // headings, though its id is among the anchors.
    const std::tuple<int, const char*, const char*> expected[] = {
        {1, "One", "h"}, {2, "Two bold", "sec"}, {3, "Three", ""}, {2, "Four", "inner"}};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& [level, text, anchor] = expected[i];
        EXPECT_EQ(page->headings[i].level, level) << i;
        EXPECT_EQ(page->headings[i].text, text) << i;
        EXPECT_EQ(page->headings[i].anchor, anchor) << i;
    }
}

TEST(PageScan, SurvivesHostilePages) {
    // The row with NUL bytes gives its length, 23, because a plain literal would end at the first
    // of them.
    const std::pair<const char*, std::string> pages[] = {
        {"unclosed tags", "<html><body><div><p><a href=\"a.htm\"><table><tr><td><b><i"},
        {"NUL bytes", std::string("<a href=\"x\0y.htm\">\0</a>", 23)},
        {"invalid UTF-8", "<a href=\"\xFF\xFE.htm\">\xC3\x28\xE2\x82</a>"},
        {"GBK text", "<title>\xD6\xD0\xCE\xC4</title><a href=\"\xD6\xD0.htm\">x</a>"},
    };
    for (const auto& [label, html] : pages) {
        const auto page = scanHtml(html);
        ASSERT_TRUE(page) << label;
        // The one link in each page has to be found in spite of the damage around it, and not
        // reported twice.
        EXPECT_EQ(page->references.size(), 1u) << label;
    }
}

// Each heading's text and anchor are gathered in the one walk of the page:
// before, each heading walked everything below it again, so nested headings
// cost time and memory quadratic in their number (a 260 KB page made a
// 200 MB table of contents).
TEST(PageScan, NestedHeadingsCostOneWalk) {
    constexpr std::size_t kHeadings = 100'000;
    std::string page = "<title>Deep</title><body>";
    for (std::size_t i = 0; i < kHeadings; ++i) {
        // The <object> also keeps the headings nested: a heading tag met directly inside another
        // heading would close that one first. Only the even, h1 headings hold a letter, so the
        // text adds up to half of kHeadings.
        page += i % 2 ? "<h2><object>" : "<h1 id=h><object>t";
    }
    const auto scan = scanHtml(page);
    // 100 000 headings nest 200 000 deep (<object> bounds the parser's own
    // scope searches, so the parse itself is linear): each heading holds
    // its own text. A slow (instrumented) build may find the page over the
    // parser's budget instead, which must end the scan just as well.
    if (!scan) {
        EXPECT_NE(scan.reason().find("budget"), std::string::npos) << scan.reason();
        return;
    }
    ASSERT_EQ(scan->headings.size(), kHeadings);
    std::size_t text = 0;
    for (const html::Heading& heading : scan->headings) text += heading.text.size();
    // Were a heading to hold the text of those nested in it as well, each letter would count once
    // for every heading around it and the sum would be far larger.
    EXPECT_EQ(text, kHeadings / 2) << "every piece of text belongs to one heading";
    EXPECT_EQ(scan->headings[0].text, "t");
    EXPECT_EQ(scan->headings[0].anchor, "h");
    // The second heading holds no text itself; the "t" that follows belongs to the third, nested
    // within it.
    EXPECT_EQ(scan->headings[1].text, "");
    EXPECT_EQ(scan->title, "Deep");
}

TEST(PageScan, NestedHeadingsKeepTheirOwnTextAndAnchors) {
    const auto page = scanHtml(
        "<h1 id=outer>Outer <div><h2>Inner <a id=in>x</a></h2></div> tail</h1>"
        "<div id=sec><!-- first --> <h3>Opens</h3><h3>Second</h3></div>");
    ASSERT_TRUE(page);
    // Headings stand in the order in which they open, the outer before the inner. The outer one
    // keeps the words on both sides of the nested h2 but none of its text. A comment ahead of
    // "Opens" does not stop it from opening the div and taking sec; "Second" comes too late for
    // that.
    const std::tuple<int, const char*, const char*> expected[] = {
        {1, "Outer tail", "outer"}, {2, "Inner x", "in"}, {3, "Opens", "sec"}, {3, "Second", ""}};
    // Checked first and fatally, as the loop indexes the headings by the length of the expected
    // table.
    ASSERT_EQ(page->headings.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& [level, text, anchor] = expected[i];
        EXPECT_EQ(page->headings[i].level, level) << i;
        EXPECT_EQ(page->headings[i].text, text) << i;
        EXPECT_EQ(page->headings[i].anchor, anchor) << i;
    }
}

// A page as Sphinx writes it: the site's bars and sidebar around the
// content, a permalink after every heading, ids on the sections.
TEST(PageScan, HeadingsAreThoseOfTheContentWithoutPermalinksAndWithTheNearestId) {
    const auto page = scanHtml(
        "<head><link rel=index href=genindex.html></head>"
        "<div class=related role=navigation><h3>Navigation</h3><a href=genindex.html>i</a></div>"
        "<header><h1>Site banner</h1></header>"
        "<div class=body role=main>"
        "<section id=module-os><span id=os-misc></span>"
        "<h1><code>os</code> — Miscellaneous <a class=headerlink href=\"#module-os\">¶</a></h1>"
        "<p>Text <a href=\"path.html\">path</a></p>"
        "<section id=files><h2>Files &amp; folders<a class=headerlink href=\"#files\">¶</a></h2>"
        "<p>x</p><span id=later></span><h3>Before me</h3>"
        "<h3>Plain sign ¶</h3>"
        "<h3>Class: <code>os.Dir</code><a class=srclink href=\"https://example.org/os.js\">[src]"
        "</a><span><a class=mark href=\"#class-dir\" id=class-dir>#</a></span></h3></section>"
        "<article><header><h2>Kept: an article's own header</h2></header></article>"
        "</section></div>"
        "<aside><h2>Aside</h2></aside><nav><h2>Nav</h2></nav>"
        "<div role=\"complementary search\"><h3>This Page</h3></div>"
        "<footer><h2>Footer</h2><a href=\"/license.html\">l</a></footer>"
        "<link rel=canonical href=\"file:///usr/share/doc/os.html\">"
        "<link rel=\"alternate\" hreflang=fr href=\"fr/os.html\"><link rel=next href=\"n.html\">");
    ASSERT_TRUE(page);
    // Headings in the site's header, navigation, asides and footer are missing, while a header
    // inside an article counts as content. The first heading takes module-os from the section it
    // opens, not os-misc from the empty span in between; "Before me" opens no section and takes
    // such a span's id. Permalink signs and the [src] link are cut from the text, yet the id on
    // the cut "#" link still serves as anchor.
    const std::tuple<int, const char*, const char*> expected[] = {
        {1, "os — Miscellaneous", "module-os"},
        {2, "Files & folders", "files"},
        {3, "Before me", "later"},
        {3, "Plain sign", ""},
        {3, "Class: os.Dir", "class-dir"},
        {2, "Kept: an article's own header", ""},
    };
    ASSERT_EQ(page->headings.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& [level, text, anchor] = expected[i];
        EXPECT_EQ(page->headings[i].level, level) << i;
        EXPECT_EQ(page->headings[i].text, text) << i;
        EXPECT_EQ(page->headings[i].anchor, anchor) << i;
    }
    std::vector<std::pair<std::string, bool>> links;
    for (const Reference& reference : page->references) {
        links.emplace_back(reference.target, reference.inLandmark);
    }
    // Links cut from a heading's text are still references. The first genindex.html comes from the
    // rel=index link in the head and counts as in a landmark, like the one in the navigation bar,
    // but rel=next does not. The canonical link and the alternate with hreflang give no reference
    // at all.
    EXPECT_EQ(links,
              (std::vector<std::pair<std::string, bool>>{{"genindex.html", true},
                                                         {"genindex.html", true},
                                                         {"#module-os", false},
                                                         {"path.html", false},
                                                         {"#files", false},
                                                         {"https://example.org/os.js", false},
                                                         {"#class-dir", false},
                                                         {"/license.html", true},
                                                         {"n.html", false}}));
}

}  // namespace
