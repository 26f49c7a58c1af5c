// Pages as XHTML: every output is well-formed XML in the XHTML namespace, and
// each case keeps what the page shows while XML's rules are met.
#include "epub/xhtml_page.h"

#include "plain_page.h"
#include "xhtml_writer.h"

#include "html/document.h"
#include "html/page_encoding.h"
#include "platform/file_io.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The writer keeps a reference to the renames: they must outlive it.
const epub::PageRenames noRenames;

// One page and the pieces of text its XHTML must and must not hold. The pieces are searched for in
// the whole output, head included, so they have to be distinctive enough not to turn up elsewhere.
struct Case {
    const char* name;
    std::string html;
    std::vector<std::string> expected;  // each found in the XHTML
    std::vector<std::string> absent;    // none found
};

// The keys are paths from the folder's root, with percent escapes already decoded:
// my%20pics/a%20b.png in a page finds "my pics/a b.png" here. The new names need no escaping.
const epub::PageRenames kRenames{
    {"b.htm", "b.xhtml"},
    {"sub/c.html", "sub/c.xhtml"},
    {"my pics/a b.png", "my_pics/a_b.png"},
};

TEST(XhtmlPageTest, PagesBecomeWellFormedXhtml) {
    // Some results follow from XML's rules. "]]>" would end a CDATA section, so the script's text
    // is split between "]]" and ">" over two sections. A comment may not hold "--", so it becomes
    // "- -". Other cases settle what wins: a converted width or valign goes before the element's
    // own style, so the page's own declaration, coming later, overrides it. Where aria-labelledby
    // names "a b" and only "a" exists, the whole attribute goes, not just the missing ID.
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
        {"references in styles, srcsets, refreshes and citations; no queries to files",
         "<meta http-equiv=refresh content='0; URL=b.htm#top'><style>p{background:url(\"my "
         "pics/a b.png\")}</style><p style=\"background: url(my%20pics/a%20b.png)\">x</p>"
         "<img srcset=\"my%20pics/a%20b.png 2x,x.png 1x\"><q cite=\"sub/c.html\">q</q>"
         "<link rel=stylesheet href=\"s.css?v=2\">",
         {"content=\"0; URL=b.xhtml#top\"", "url(\"my_pics/a_b.png\")", "url(my_pics/a_b.png)",
          "srcset=\"my_pics/a_b.png 2x,x.png 1x\"", "cite=\"sub/c.xhtml\""},
         {}},
        {"comments, odd attributes and charset declarations",
         "<meta charset=latin1><p a\"b=1 x:y=2 data-ok=3 xml:lang=fr><!-- a -- b -->",
         {"data-ok=\"3\"", "<!-- a - - b -->"},
         {"charset", "x:y", "a\"b"}},
        {"a missing title", "<p>text</p>", {"<title>page.htm</title>"}, {}},
        {"presentational attributes as styles",
         "<table align=center width=80%><tr><td width=\"50\" valign=top style=\"color: "
         "red\">x</td></tr></table><img src=a.png width=10>",
         {"<table style=\"margin-left: auto; margin-right: auto; width: 80%; \">",
          "<td style=\"width: 50px; vertical-align: top; color: red\">",
          "<img src=\"a.png\" width=\"10\" />"},
         {"align=", "valign="}},
        {"IDs once, and references only to IDs the page has",
         "<p id=a>1</p><p id=a>2</p><button aria-controls=\"nav\">x</button>"
         "<button aria-controls=\"a\" aria-labelledby=\"a b\">y</button>",
         {"<p id=\"a\">1</p><p>2</p>", "<button>x</button>", "<button aria-controls=\"a\">y"},
         {}},
        {"control characters", std::string("<p>a\x01z\x0B</p>"), {"<p>a"}, {"\x01", "\x0B"}},
    };
    // The pages are converted as page.htm in the folder's root, so a relative link is looked up in
    // the renames as it stands: ./b.htm is b.htm, while d.htm has no entry and stays. A link from
    // the root loses its slash, /sub/d.htm#y becoming sub/d.htm#y, and queries and fragments on
    // links to pages are carried over to the new name.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto page = epub::convertToXhtml(test.html, "page.htm", kRenames);
        // Stops the test on failure, since `page` has no XHTML to look at then.
        ASSERT_TRUE(page) << page.reason();
        tinyxml2::XMLDocument document;
        // tinyxml2 finds tags that do not match, but it does not check namespaces and lets entity
        // names it does not know pass. That is why the cases look for xmlns and for a leftover
        // &nbsp; themselves.
        ASSERT_EQ(document.Parse(page->xhtml.c_str()), tinyxml2::XML_SUCCESS) << page->xhtml;
        // EXPECT rather than ASSERT, so one run names every missing piece, each with the page it
        // was sought in.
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
        // Raw bytes in the page's own encoding, not UTF-8. The UTF-16 case gives its length, 10,
        // because every second byte of its text is NUL and a plain literal would end at the first.
        std::string html;
        // The same characters in UTF-8. The two GBK pairs D6 D0 and CE C4 become three bytes each,
        // E4 B8 AD and E6 96 87. Byte 80, a control character in true Latin-1, is the euro sign in
        // windows-1252, hence E2 82 AC.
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
        // A wrong character does not stop the case: whether the output is well-formed is checked
        // all the same.
        EXPECT_NE(page->xhtml.find(test.text), std::string::npos) << page->xhtml;
        tinyxml2::XMLDocument document;
        EXPECT_EQ(document.Parse(page->xhtml.c_str()), tinyxml2::XML_SUCCESS) << page->xhtml;
    }
}

TEST(XhtmlPageTest, FactsForThePackageDocument) {
    const auto facts = [](const std::string& html) {
        // Returns a copy of the facts, since the converted page is a temporary that ends with this
        // statement. It is dereferenced without a check, so use it only for markup that converts.
        return epub::convertToXhtml(html, "p.htm", {})->facts;
    };
    EXPECT_TRUE(facts("<script>1</script>").scripted);
    // An event handler attribute makes a page scripted, even with no script element.
    EXPECT_TRUE(facts("<p onclick=x()>").scripted);
    EXPECT_FALSE(facts("<p>").scripted);
    EXPECT_TRUE(facts("<svg></svg>").svg);
    // Sound loaded from another host is a remote resource; the link below only leads there and
    // loads nothing, so it does not count.
    EXPECT_TRUE(facts("<audio src='https://e.org/a.mp3'></audio>").remoteResources);
    EXPECT_FALSE(facts("<a href='https://e.org/'>x</a>").remoteResources);
    EXPECT_EQ(facts("<html lang=de><title> A  title </title>").language, "de");
    // White space at the ends is dropped and each run inside becomes one blank, line breaks
    // included.
    EXPECT_EQ(facts("<html lang=de><title> A \n title </title>").title, "A title");

    // A picture on another host is not kept as a picture: a link takes its place, with the alt
    // text as its words, and the address is listed in the facts.
    const auto remote =
        epub::convertToXhtml("<img src='https://e.org/p.png' alt='P'>", "p.htm", {});
    ASSERT_TRUE(remote);
    EXPECT_EQ(remote->facts.remotePictures, std::vector<std::string>{"https://e.org/p.png"});
    EXPECT_NE(remote->xhtml.find("<a href=\"https://e.org/p.png\">P</a>"), std::string::npos);
    // With the picture turned into a link the page no longer loads anything from outside, so this
    // must stay false, unlike for the audio above.
    EXPECT_FALSE(remote->facts.remoteResources);
}

// A page in a plain document, as the cases below write it.
std::string plainPage(const std::string& head, const std::string& body) {
    // Both parts go in as written, without escaping, so cases can pass broken markup. The line
    // breaks around them are part of the page too and turn up as white space text, which both
    // readers must place alike.
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n" + head + "\n</head>\n<body>\n" + body +
           "\n</body>\n</html>\n";
}

// Pages the plain reader takes give exactly what the parser's tree gives:
// the same XHTML and the same facts, however the tree builder would have
// placed things.
TEST(XhtmlPageTest, PlainPagesGiveWhatTheParserGives) {
    // Each page has a spot where the HTML parser does more than follow the tags, and the plain
    // reader has to do the same. Rows straight inside a table get a tbody nobody wrote; the first
    // line break after <pre> vanishes but a second one stays; CR LF and a lone CR both become LF.
    // Further cases cover white space and comments outside the body, upper-case names, and
    // attributes without quotes or values.
    const struct {
        const char* name;
        std::string page;
    } cases[] = {
        {"a documentation page",
         plainPage("<meta charset=\"utf-8\" />\n<title>os &#8212; Python</title>\n"
                   "<link rel=\"stylesheet\" href=\"../_static/a.css?1\" />",
                   "<div class=\"body\"><h1>os<a class=\"headerlink\" href=\"#os\">&#182;</a></h1>"
                   "<p>See <a href=\"b.htm#x\">b</a> &amp; <code>a &lt; b</code>.<br>next</p>"
                   "<ul><li><p>one</p><ul><li>two</li></ul></li></ul>"
                   "<dl><dt id=\"f\">f()</dt><dd><p>text</p></dd></dl></div>")},
        {"references",
         plainPage("<title>t</title>",
                   "<p title=\"&quot;q&quot; &apos;s&apos;\">&copy; &nbsp;&ndash;"
                   "&mdash;&hellip;&laquo;&raquo;&lsquo;&rsquo;&ldquo;&rdquo;&middot;"
                   "&times;&para;&sect;&reg;&trade;&larr;&rarr;&#x4E2D;&#39; & x &lt;&gt;</p>")},
        {"attribute forms", plainPage("<title>t</title>",
                                      "<input type=checkbox checked id=a DATA-X='1' class = \"c\">"
                                      "<img src=x.png alt=\"a > b\"/><a href=x/>x</a>")},
        {"a form's last text goes after it",
         plainPage("<title>t</title>",
                   "<nav><form action=\"s.htm\">\n  <input type=\"text\" name=\"q\" />\n  "
                   "</form>\n</nav>")},
        {"a line break after <pre> is dropped, the rest kept",
         plainPage("<title>t</title>", "<pre>\n\nline</pre><pre>\nx</pre><pre>y\n</pre>")},
        {"tables with their sections",
         plainPage("<title>t</title>",
                   "<table class=\"t\">\n<colgroup>\n<col style=\"width: 50%\" />\n</colgroup>\n"
                   "<thead>\n<tr><th>a</th></tr>\n</thead>\n<tbody>\n<tr><td><p>b</p><table>"
                   "<tbody><tr><td>c</td></tr></tbody></table></td></tr>\n</tbody>\n</table>")},
        {"rows straight inside a table, as an index writes them",
         plainPage(
             "<title>t</title>",
             "<table style=\"width: 100%\" class=\"indextable\"><tr><td><ul>\n<li>a</li>"
             "</ul></td>\n<td></td></tr>\n<tr><td>b</td></tr>\n</table><table>\n<tr><td>c</td>"
             "</tr></tbody></table>")},
        {"svg as themes draw icons",
         plainPage("<title>t</title>",
                   "<form><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" viewBox=\"0 0 24 "
                   "24\">\n<path fill-rule=\"nonzero\" d=\"M1 1z\" fill=\"#444\"></path>\n"
                   "<g><circle r=\"1\"/></g></svg></form><p><svg/></p>")},
        {"scripts and styles keep their text",
         plainPage("<title>t</title><style>p > a { }</style><script>if (a < b && c) x = ']]>';"
                   "</script><script src=\"s.js\"></script>",
                   "<script>document.write('</p>')</script><style>\nq{}</style>")},
        {"comments everywhere",
         "<!-- before -->\n<!DOCTYPE html>\n<!-- a -->\n<html>\n<!-- b -->\n<head><!-- c -->\n"
         "<title>t</title></head>\n<!-- d -->\n<body><p>x<!-- e -- f -->y</p></body>\n</html>"},
        {"no title, no doctype, white space after the body",
         "<html><head><meta name=\"x\" "
         "content=\"y\"></head><body><p>x</p>\n</body>\n\n</html>\n\n"},
        {"an older doctype and upper-case tags",
         "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
         "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n<HTML><HEAD><TITLE>T</TITLE>"
         "</HEAD><BODY><P CLASS=x>a</P><H2>b</H2></BODY></HTML>"},
        {"line breaks as Windows writes them",
         "<html>\r\n<head>\r\n<title>a\r\nb</title>\r\n</head>\r\n<body>\r\n<p title=\"x\r"
         "y\">c\r\nd\re</p>\r\n</body>\r\n</html>\r\n"},
        {"a page without a body's end tag", "<html><head><title>t</title></head><body><p>x</p>"},
        {"custom elements and remote pictures",
         plainPage("<title>t</title>",
                   "<my-widget data-a=\"1\"><span>x</span></my-widget><img "
                   "src=\"https://e.org/p.png\" alt=\"P\"><a href=\"mailto:a@b\">m</a>")},
    };
    // A named variable and not a temporary, because both writers below keep a reference to it.
    const epub::PageRenames renames{{"b.htm", "b.xhtml"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        epub::XhtmlWriter plain("sub/p.htm", renames);
        // False would mean the reader left the page to the parser, and there would be nothing to
        // compare. For these pages that is a failure; in the folder test below it is not.
        ASSERT_TRUE(epub::writePlainPage(test.page, plain)) << test.page;
        const epub::XhtmlPage fromPlain = plain.finish();
        const auto parsed = html::parse(test.page);
        ASSERT_TRUE(parsed);
        // A second writer with the same page name and renames, so any difference comes from how
        // the page was read and not from how it is written.
        epub::XhtmlWriter tree("sub/p.htm", renames);
        epub::writeParsedPage(parsed->document(), tree);
        const epub::XhtmlPage fromTree = tree.finish();
        // Compared as text, byte for byte: even white space placed differently, which would look
        // the same to a reader, is a failure.
        EXPECT_EQ(fromPlain.xhtml, fromTree.xhtml);
        EXPECT_EQ(fromPlain.facts.title, fromTree.facts.title);
        EXPECT_EQ(fromPlain.facts.language, fromTree.facts.language);
        EXPECT_EQ(fromPlain.facts.scripted, fromTree.facts.scripted);
        EXPECT_EQ(fromPlain.facts.svg, fromTree.facts.svg);
        EXPECT_EQ(fromPlain.facts.remotePictures, fromTree.facts.remotePictures);
    }
}

// The same over every page of a real folder, named by QB_PLAIN_PAGES (the
// EPUB bench runs it on the Python documentation); skipped without it.
TEST(XhtmlPageTest, PlainPagesOfAFolderGiveWhatTheParserGives) {
    const char* folder = std::getenv("QB_PLAIN_PAGES");
    // Skipping returns from the test at once, so `folder` is not null from here on.
    if (!folder) GTEST_SKIP() << "QB_PLAIN_PAGES names no folder";
    int pages = 0;
    int plainPages = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().string();
        // The endings are compared as written, so a name in .HTML is passed over, as is a folder
        // whose name ends in .html.
        if (!entry.is_regular_file() || !(path.ends_with(".html") || path.ends_with(".htm")))
            continue;
        const auto bytes = platform::readFileBytes(path);
        ASSERT_TRUE(bytes) << path;
        // The plain reader takes only UTF-8, so the page is converted first. Both ways then start
        // from the same text, and a difference cannot come from the character set.
        const std::string utf8 = html::pageToUtf8(*bytes).text;
        ++pages;
        epub::XhtmlWriter plain(path, noRenames);
        // No failure here: such a page belongs to the parser, and the test claims nothing about
        // it. It counts in `pages` but not in `plainPages`, and its writer is dropped without
        // `finish`.
        if (!epub::writePlainPage(utf8, plain)) continue;
        ++plainPages;
        const auto parsed = html::parse(utf8);
        ASSERT_TRUE(parsed) << path;
        // The name has to be the same as for the plain writer, because a page without a title is
        // given one from its file name.
        epub::XhtmlWriter tree(path, noRenames);
        epub::writeParsedPage(parsed->document(), tree);
        const epub::XhtmlPage fromPlain = plain.finish();
        const epub::XhtmlPage fromTree = tree.finish();
        // Does not stop at the first difference, so one run over a large folder names every page
        // that differs.
        EXPECT_EQ(fromPlain.xhtml, fromTree.xhtml) << path;
        EXPECT_EQ(fromPlain.facts.title, fromTree.facts.title) << path;
    }
    // The two counts tell how much was really compared: a folder in which no page is plain passes
    // too, with 0 as the second number.
    std::printf("%d pages, %d of them plain, each as the parser reads it\n", pages, plainPages);
}

// Markup for which the parser's tree is not the nesting of the tags, or
// that the reader does not know, goes to the parser.
TEST(XhtmlPageTest, ThePlainReaderLeavesTheRestToTheParser) {
    const struct {
        const char* name;
        // A std::string because one case holds a NUL byte; that case gives its length, 10, or the
        // text would be cut off before the NUL.
        std::string page;
    } cases[] = {
        {"a block inside a paragraph", plainPage("", "<p>a<div>b</div></p>")},
        {"a paragraph inside a paragraph", plainPage("", "<p>a<span><p>b</p></span></p>")},
        {"a heading inside a heading", plainPage("", "<h1>a<h2>b</h2></h1>")},
        {"an item outside its list", plainPage("", "<ul><li>a<div><li>b</li></div></li></ul>")},
        {"a link inside a link", plainPage("", "<a href=x>a<a href=y>b</a></a>")},
        {"a form inside a form", plainPage("", "<form><div><form></form></div></form>")},
        {"a row and a section", plainPage("", "<table><tr><td>a</td></tr><tbody></tbody></table>")},
        {"text inside a table", plainPage("", "<table>a<tbody></tbody></table>")},
        {"an end tag out of order", plainPage("", "<b><i>a</b></i>")},
        {"an element not ended", plainPage("", "<div><span>a</div>")},
        {"a stray end tag", plainPage("", "<p>a</p></p>")},
        {"a non-void element closed XML's way", plainPage("", "<div/>")},
        {"a reference without its ';'", plainPage("", "<p>&copy 2024</p>")},
        {"a reference the reader does not know", plainPage("", "<p>&eacute;</p>")},
        {"a control character by reference", plainPage("", "<pre>&#10;x</pre>")},
        {"a C1 reference the parser maps", plainPage("", "<p>&#150;</p>")},
        {"the same attribute twice", plainPage("", "<p class=a class=b>x</p>")},
        {"attributes run together", plainPage("", "<p class=\"a\"id=\"b\">x</p>")},
        {"an escaped script", plainPage("<script><!-- x --></script>", "")},
        {"an element the parser moves into the body", plainPage("<div>x</div>", "")},
        {"text before the head", "<html>x<head></head><body></body></html>"},
        {"no head written out", "<html><body><p>x</p></body></html>"},
        {"markup after the body", plainPage("", "") + "<p>x</p>"},
        {"an option list", plainPage("", "<select><option>a</select>")},
        {"MathML", plainPage("", "<math><mi>x</mi></math>")},
        {"an SVG element with a mixed-case name", plainPage("", "<svg><foreignObject/></svg>")},
        {"a NUL byte", plainPage("", std::string("<p>a\0b</p>", 10))},
        {"a control character the parser replaces", plainPage("<title>a\x01</title>", "")},
        {"a non-character", plainPage("", "<p>\xEF\xBF\xBF</p>")},
        {"bytes that are not UTF-8", plainPage("", "<p>\xFF</p>")},
        {"quotes in a doctype's name",
         "<!DOCTYPE html\")}\"><html><head></head><body>\"></body></html>"},
        {"a processing instruction", "<?xml version=\"1.0\"?>" + plainPage("", "")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A new writer for each case, as a refusal may come in the middle of a page. After false
        // the writer's content is of no use, and `finish` is not called.
        epub::XhtmlWriter writer("p.htm", noRenames);
        EXPECT_FALSE(epub::writePlainPage(test.page, writer)) << test.page;
        // The page is converted all the same, by the parser.
        EXPECT_TRUE(epub::convertToXhtml(test.page, "p.htm", {}));
    }
}

// The result is a path from the folder's root, decoded and without query or fragment, or nothing
// where the reference does not lead to a file in the folder.
TEST(XhtmlPageTest, ReferencesResolveInsideTheFolderOnly) {
    // ".." is taken from the page's folder, sub, and so ends in the root; %20 becomes a blank and
    // #x is cut off.
    EXPECT_EQ(epub::resolveReference("../a%20b.htm#x", "sub/p.htm"), "a b.htm");
    EXPECT_EQ(epub::resolveReference("./c/d.htm?q", "p.htm"), "c/d.htm");
    // The first ".." leaves sub, the second would leave the folder itself, so there is no result
    // rather than a path cut short at the root.
    EXPECT_EQ(epub::resolveReference("../../x.htm", "sub/p.htm"), std::nullopt);
    EXPECT_EQ(epub::resolveReference("mailto:a@b", "p.htm"), std::nullopt);
    // A leading slash means the folder's root, not the page's own folder: abs.htm and not
    // sub/abs.htm.
    EXPECT_EQ(epub::resolveReference("/abs.htm", "sub/p.htm"), "abs.htm");
    // Two slashes begin a host name, so this must not be mistaken for the path from the root
    // tested above.
    EXPECT_EQ(epub::resolveReference("//host/abs.htm", "p.htm"), std::nullopt);
    // A bare fragment stays within the page and names no file.
    EXPECT_EQ(epub::resolveReference("#top", "p.htm"), std::nullopt);
}

}  // namespace
