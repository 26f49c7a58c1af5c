#include "html/page_text.h"

#include <gtest/gtest.h>

namespace {

TEST(PageText, BlanksCollapseIncludingUnicodeSpaces) {
    // Some literals are split before a letter because a hex escape takes in every hex digit that
    // follows: b or c written straight after the escape would become part of it.
    const std::pair<const char*, const char*> cases[] = {
        {"  a \t\n b  ", "a b"},
        {"a\xC2\xA0\xC2\xA0"
         "b",
         "a b"},  // no-break spaces
        {"a\xE3\x80\x80"
         "b\xE2\x80\x83"
         "c",
         "a b c"},                                                 // ideographic and em space
        {"\xE4\xB8\xAD\xE6\x96\x87", "\xE4\xB8\xAD\xE6\x96\x87"},  // 中文 untouched
        {"a\xE2\x80\x8B"
         "b",
         "a\xE2\x80\x8B"
         "b"},  // a zero-width space is no blank
        {"", ""},
    };
    for (const auto& [text, collapsed] : cases) EXPECT_EQ(html::collapseBlanks(text), collapsed);
}

TEST(PageText, TitleHasCharacterReferencesDecodedAndBlanksCollapsed) {
    const std::pair<const char*, const char*> cases[] = {
        {"<title>  Fish &amp;\n Chips </title>", "Fish & Chips"},
        {"<TITLE>&#x4E2D;&#25991;&nbsp;&lt;b&gt;</TITLE >", "\xE4\xB8\xAD\xE6\x96\x87 <b>"},
        {"<title>Open to the end", "Open to the end"},
        {"<p>x</p><title>Late</title>", "Late"},
        {"<body><svg><title>not the page's</title></svg>", ""},
        {"<p>no title</p>", ""},
    };
    for (const auto& [page, title] : cases) {
        const auto parsed = html::parse(page);
        ASSERT_TRUE(parsed) << page;
        EXPECT_EQ(html::titleOf(*parsed), title) << page;
        // readTitle works from the raw page and must agree with titleOf on the parsed one, also
        // for an unclosed title, a title in the body and an SVG title, which is not the page's.
        EXPECT_EQ(html::readTitle(page), title) << page;
    }
}

// A page's title is read in the page's own character set, as the reader
// reads the page.
TEST(PageText, PageTitleIsReadInThePagesCharacterSet) {
    using namespace std::string_literals;
    const struct {
        const char* what;
        std::string page;
        const char* codePage;  // of pages that name none and are not UTF-8
        const char* title;
    } cases[] = {
        {"UTF-8", "<title>中文 &amp; more</title>", "GBK", "中文 & more"},
        {"GBK named by a meta", "<meta charset=\"gbk\"><title>\xD6\xD0\xCE\xC4</title>",
         "windows-1252", "中文"},
        {"GB2312 naming none, in a Chinese code page", "<title>\xD6\xD0\xCE\xC4</title>", "GBK",
         "中文"},
        {"Latin-1 named by a Content-Type meta",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
         "<title>Caf\xE9</title>",
         "GBK", "Café"},
        {"a meta after the title", "<title>Caf\xE9</title><meta charset=\"windows-1252\">", "GBK",
         "Café"},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF<title>\xE4\xB8\xAD</title>", "GBK", "中"},
        {"a UTF-16 byte-order mark", "\xFF\xFE<\0t\0i\0t\0l\0e\0>\0-N<\0/\0t\0i\0t\0l\0e\0>\0"s,
         "GBK", "中"},
        {"no title", "<meta charset=\"gbk\"><p>\xD6\xD0</p>", "GBK", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(html::readPageTitle(c.page, c.codePage), c.title) << c.what;
}

// Block elements part words even with no blank between them, so the two divs read "one two", while
// inline ones do not, so "bold" and "ly" join. The contents of noscript and template are left out
// like scripts.
TEST(PageText, VisibleTextLeavesOutMarkupScriptsAndStyles) {
    const auto page = html::parse(
        "<html><head><title>T</title><style>p{color:red}</style></head>"
        "<body><script>var s = '<p>hidden</p>';</script><p>Fried   FISH&nbsp;and&#32;chips"
        "</p><div>one</div><div>two</div><p><b>bold</b>ly <!-- c --><noscript>n</noscript>"
        "<template>t</template><p>unclosed <li>item</body></html>");
    ASSERT_TRUE(page);
    EXPECT_EQ(html::visibleText(*page), "Fried FISH and chips one two boldly unclosed item");
}

// The page's furniture is the part whose headings the table of contents
// leaves out: the same elements, the same exceptions.
TEST(PageText, ContentTextLeavesOutThePagesFurniture) {
    const struct {
        const char* what;
        const char* page;
        const char* content;
    } cases[] = {
        {"navigation, sidebar, page header and footer",
         "<header>Site</header><nav>Home Next</nav><p>Body text</p><aside>See also</aside>"
         "<footer>Copyright</footer>",
         "Body text"},
        {"landmark roles, letter case ignored",
         "<div role=\"navigation\">Breadcrumb »</div><div class=\"body\" role=\"main\">Main"
         "</div><div role=\"complementary\">Side</div><div role=\"SEARCH banner\">Go</div>"
         "<div role=\"contentinfo\">Info</div>",
         "Main"},
        {"an article's own header and footer are its content",
         "<article><header>Chapter one</header><p>Text</p><footer>End notes</footer></article>",
         "Chapter one Text End notes"},
        {"furniture parts the words on either side, even inline",
         "<p>before<span role=\"navigation\">menu</span>after</p>", "before after"},
        {"nested furniture and content after it",
         "<nav><ul><li><aside>deep</aside></ul></nav><p>after</p>", "after"},
    };
    for (const auto& c : cases) {
        const auto page = html::parse(c.page);
        ASSERT_TRUE(page) << c.what;
        // The inline span shows that leaving furniture out still parts the text: "before" and
        // "after" must not run together.
        EXPECT_EQ(html::visibleText(*page, html::Furniture::leftOut), c.content) << c.what;
    }
    // Kept, the furniture reads in its place.
    const auto page = html::parse("<nav>Home</nav><p>Body</p><footer>Copyright</footer>");
    ASSERT_TRUE(page);
    // Without the second argument the furniture is kept.
    EXPECT_EQ(html::visibleText(*page), "Home Body Copyright");
}

}  // namespace
