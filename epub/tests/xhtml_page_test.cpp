// Pages as XHTML: every output is well-formed XML in the XHTML namespace, and
// each case keeps what the page shows while XML's rules are met.
#include "epub/xhtml_page.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    std::string html;
    std::vector<std::string> expected;  // each found in the XHTML
    std::vector<std::string> absent;    // none found
};

// The keys are paths as the files have them, not as links write them: my%20pics/a%20b.png has to
// be decoded before it is looked up. Both sides are relative to the book's folder.
const epub::PageRenames kRenames{
    {"b.htm", "b.xhtml"},
    {"sub/c.html", "sub/c.xhtml"},
    {"my pics/a b.png", "my_pics/a_b.png"},
};

TEST(XhtmlPageTest, PagesBecomeWellFormedXhtml) {
    // In the script case, ]]> would end the CDATA section early, so it is split after ]] over two
    // sections. The style holds just >, which XML allows in text, and gets no section. viewbox and
    // foreignobject regain the capitals SVG needs. Two hyphens in a row are forbidden inside an
    // XML comment, so a space parts them.
    const Case cases[] = {
        {"void elements closed",
         "<p>a<br>b<img src=x.png alt=x><hr></p>",
         {"<br />", "<img src=\"x.png\" alt=\"x\" />", "<hr />"},
         {}},
        {"entities resolved",
         "<p>&nbsp;&eacute;&copy;&amp;&lt;&#x4E2D;</p>",
         {"\xC2\xA0\xC3\xA9\xC2\xA9&amp;&lt;\xE4\xB8\xAD"},
         {"&nbsp;", "&eacute;"}},
        {"namespaces",
         "<p><svg viewbox='0 0 1 1'><foreignobject/></svg><math><mi>x</mi></math>",
         {"<html xmlns=\"http://www.w3.org/1999/xhtml\"",
          "<svg xmlns=\"http://www.w3.org/2000/svg\"", "viewBox=", "<foreignObject",
          "<math xmlns=\"http://www.w3.org/1998/Math/MathML\""},
         {}},
        {"scripts keep their text",
         "<script>if (a < b && c) x = ']]>';</script><style>p > a { }</style>",
         {"<![CDATA[if (a < b && c) x = ']]]]><![CDATA[>';]]>", "<style>p > a { }</style>"},
         {}},
        {"links to renamed pages",
         "<a href='b.htm#x'>1</a><a href='sub/c.html?q=1'>2</a><a href='./b.htm'>3</a>"
         "<img src='my%20pics/a%20b.png'><a href='http://e.org/b.htm'>4</a><a href='d.htm'>5</a>"
         "<a href='/sub/d.htm#y'>6</a><a href='/b.htm'>7</a>",
         {"href=\"b.xhtml#x\"", "href=\"sub/c.xhtml?q=1\"", "href=\"b.xhtml\"",
          "src=\"my_pics/a_b.png\"", "href=\"http://e.org/b.htm\"", "href=\"d.htm\"",
          "href=\"sub/d.htm#y\"", "href=\"b.xhtml\">7"},
         {}},
        {"comments, odd attributes and charset declarations",
         "<meta charset=latin1><p a\"b=1 x:y=2 data-ok=3 xml:lang=fr><!-- a -- b -->",
         {"data-ok=\"3\"", "<!-- a - - b -->"},
         {"charset", "x:y", "a\"b"}},
        {"a missing title", "<p>text</p>", {"<title>page.htm</title>"}, {}},
        {"control characters", std::string("<p>a\x01z\x0B</p>"), {"<p>a"}, {"\x01", "\x0B"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // page.htm lies at the top of the folder, so its links resolve from there. /b.htm is found
        // in the renames and becomes b.xhtml; /sub/d.htm is not, yet loses its slash; the link to
        // another host stays as written. The page's name also serves as the title where there is
        // none.
        const auto page = epub::convertToXhtml(test.html, "page.htm", kRenames);
        ASSERT_TRUE(page) << page.reason();
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.Parse(page->xhtml.c_str()), tinyxml2::XML_SUCCESS) << page->xhtml;
        for (const std::string& text : test.expected) {
            EXPECT_NE(page->xhtml.find(text), std::string::npos) << text << "\n" << page->xhtml;
        }
        for (const std::string& text : test.absent) {
            EXPECT_EQ(page->xhtml.find(text), std::string::npos) << text << "\n" << page->xhtml;
        }
    }
}

// The character set as the page's bytes, its byte-order mark or its <meta>
// name it; the XHTML is UTF-8 whatever it was.
TEST(XhtmlPageTest, CharacterSetsBecomeUtf8) {
    const struct {
        const char* name;
        // The UTF-16 case passes its length, 10, because the literal holds zero bytes and would
        // otherwise end after three: the mark and the <.
        std::string html;
        // Expected in UTF-8. The byte 0x80 tells the two Western sets apart: in windows-1252 it is
        // the euro sign, E2 82 AC, and in Latin-1 a control character.
        std::string text;
    } cases[] = {
        {"GBK named in http-equiv",
         "<meta http-equiv=Content-Type content='text/html; charset=gb2312'><p>\xD6\xD0\xCE\xC4",
         "\xE4\xB8\xAD\xE6\x96\x87"},
        {"windows-1252 without a name", "<p>caf\xE9 \x93q\x94",
         "caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D"},
        {"Latin-1 is read as windows-1252", "<meta charset=iso-8859-1><p>\x80", "\xE2\x82\xAC"},
        {"UTF-8 as it is", "<p>caf\xC3\xA9", "caf\xC3\xA9"},
        {"UTF-16 by its mark", std::string("\xFF\xFE<\0p\0>\0\xE9\0", 10), "<p>\xC3\xA9"},
        {"a byte no character of the set", "<meta charset=shift_jis><p>a\x80z", "a"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto page = epub::convertToXhtml(test.html, "p.htm", {});
        ASSERT_TRUE(page) << page.reason();
        EXPECT_NE(page->xhtml.find(test.text), std::string::npos) << page->xhtml;
        tinyxml2::XMLDocument document;
        EXPECT_EQ(document.Parse(page->xhtml.c_str()), tinyxml2::XML_SUCCESS) << page->xhtml;
    }
}

TEST(XhtmlPageTest, FactsForThePackageDocument) {
    // Returns a copy of the facts, because the page they belong to is a temporary that is gone
    // after the statement.
    const auto facts = [](const std::string& html) {
        return epub::convertToXhtml(html, "p.htm", {})->facts;
    };
    EXPECT_TRUE(facts("<script>1</script>").scripted);
    // An event handler makes a page scripted even without a script element.
    EXPECT_TRUE(facts("<p onclick=x()>").scripted);
    EXPECT_FALSE(facts("<p>").scripted);
    EXPECT_TRUE(facts("<svg></svg>").svg);
    EXPECT_TRUE(facts("<audio src='https://e.org/a.mp3'></audio>").remoteResources);
    // A link leads to the address but loads nothing, so unlike the audio it does not count.
    EXPECT_FALSE(facts("<a href='https://e.org/'>x</a>").remoteResources);
    EXPECT_EQ(facts("<html lang=de><title> A  title </title>").language, "de");
    EXPECT_EQ(facts("<html lang=de><title> A \n title </title>").title, "A title");

    const auto remote =
        epub::convertToXhtml("<img src='https://e.org/p.png' alt='P'>", "p.htm", {});
    ASSERT_TRUE(remote);
    // A remote picture is treated differently from remote audio: a link with the alt text as its
    // words takes its place, and its address is listed here. The page then loads nothing remote,
    // so remoteResources stays false.
    EXPECT_EQ(remote->facts.remotePictures, std::vector<std::string>{"https://e.org/p.png"});
    EXPECT_NE(remote->xhtml.find("<a href=\"https://e.org/p.png\">P</a>"), std::string::npos);
    EXPECT_FALSE(remote->facts.remoteResources);
}

TEST(XhtmlPageTest, ReferencesResolveInsideTheFolderOnly) {
    // The second argument is the page that holds the reference: from sub/p.htm, .. leads to the
    // top folder. The %20 is decoded and the fragment dropped.
    EXPECT_EQ(epub::resolveReference("../a%20b.htm#x", "sub/p.htm"), "a b.htm");
    EXPECT_EQ(epub::resolveReference("./c/d.htm?q", "p.htm"), "c/d.htm");
    // One step up from sub is the top; the second would leave the folder, so there is no result.
    EXPECT_EQ(epub::resolveReference("../../x.htm", "sub/p.htm"), std::nullopt);
    EXPECT_EQ(epub::resolveReference("mailto:a@b", "p.htm"), std::nullopt);
    EXPECT_EQ(epub::resolveReference("/abs.htm", "sub/p.htm"), "abs.htm");
    // Two slashes name a host, where a single one means the top of the folder.
    EXPECT_EQ(epub::resolveReference("//host/abs.htm", "p.htm"), std::nullopt);
    // A bare fragment stays within its page and names no file.
    EXPECT_EQ(epub::resolveReference("#top", "p.htm"), std::nullopt);
}

}  // namespace
