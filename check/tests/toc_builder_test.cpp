/*
 * Tests the building of a table of contents from a book's pages, either grouped by folder or from
 * the headings inside the pages. Books are held in memory, a builder replaces the content of a
 * TocTree and returns warnings, and outline turns the tree into indented text that is compared as
 * a whole. The remaining tests cover the natural comparison and the globs that decide order and
 * exclusion. Expected tables depend on the exact order of pages, so adding a page to a shared
 * sample changes several of them.
 */
#include "check/toc_builder.h"
#include "check/book_input.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

class MemoryContent final : public check::BookContent {
public:
    // The list is taken by value so that its bytes can be moved out. Each size is noted before the
    // move, and files_ and bytes_ keep the same indexes.
    explicit MemoryContent(std::vector<std::pair<std::string, std::string>> files) {
        for (auto& [path, bytes] : files) {
            files_.push_back({path, bytes.size()});
            bytes_.push_back(std::move(bytes));
        }
    }
    // Says the file has `size` bytes; reading it fails the test.
    void claimSize(std::size_t index, std::uint64_t size) { files_.at(index).size = size; }
    platform::Expected<std::string> read(std::size_t index) const override {
        // A claimed size that differs from the stored length is what marks a file as not to be
        // read. A claim equal to the true length would go unnoticed.
        if (files_.at(index).size != bytes_.at(index).size()) {
            ADD_FAILURE() << files_[index].path << " was read";
        }
        return bytes_.at(index);
    }

private:
    std::vector<std::string> bytes_;
};

// The tree as indented lines "caption -> url".
std::string outline(const project::TocNode& node, int depth = 0) {
    std::string text;
    // The node passed in is not printed itself, so the root's children stand at depth 0. An entry
    // without an address, such as a folder, shows its caption alone.
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        const project::TocNode& entry = node.child(i);
        text += std::string(2 * depth, ' ') + entry.caption;
        if (!entry.url().empty()) text += " -> " + entry.url();
        text += "\n" + outline(entry, depth + 1);
    }
    return text;
}

TEST(TocBuilder, NaturalOrderCountsNumbersAndIgnoresCase) {
    // Runs of digits compare by value: 2 comes before 10, and 7 before 8 despite the leading
    // zeros. In a9b and a09c the numbers are equal, so the letters after them decide. A slash
    // sorts before a letter, and a name before its own extension by more characters.
    const std::vector<std::pair<const char*, const char*>> ordered = {
        {"page2.htm", "page10.htm"}, {"Apple", "banana"}, {"a9b", "a09c"},
        {"ch1/x", "ch1x"},           {"a", "a1"},         {"007", "8"},
    };
    for (const auto& [before, after] : ordered) {
        // Both directions are checked, since a sort needs the two answers to agree.
        EXPECT_LT(check::naturalCompare(before, after), 0) << before << " < " << after;
        EXPECT_GT(check::naturalCompare(after, before), 0) << after << " > " << before;
    }
    EXPECT_EQ(check::naturalCompare("same", "same"), 0);
}

// One book is built on first use and shared by the tests. It is const, so no test can claim a size
// in it and disturb another.
const MemoryContent& sampleBook() {
    static const MemoryContent book({
        {"index.htm", "<title>Welcome</title><h1 id=w>Welcome</h1>"},
        {"ch10/b.htm", "<title>Ten B</title>"},
        {"ch2/intro.htm",
         "<title>Two</title><h1>Two</h1><section id=s><h2>Part</h2>"
         "<h3 id=d>Detail</h3></section><h3>Loose</h3><h2>Next</h2>"
         "<h1 id=t>Three</h1>"},
        {"ch2/pic.png", "PNG"},
        {"images/a.png", "PNG"},
        {"appendix.htm", "<p>No title</p>"},
        {"Glossary.htm", "<title>Glossary</title>"},
    });
    return book;
}

TEST(TocBuilder, FromFolderGroupsPagesByFolderInNaturalOrder) {
    project::TocTree tree;
    // The entry put in beforehand must be gone afterwards: the builder replaces the tree instead
    // of adding to it.
    tree.root().appendChild("old entry", nullptr);
    check::tocFromFolder(sampleBook(), tree);
    // Pages at the root come before folders, and both go by file name, not caption: Welcome stands
    // last of the three because its file is index.htm. A page without a title shows its file name.
    // ch2 precedes ch10 by number, and images has no entry as it holds no pages.
    EXPECT_EQ(outline(tree.root()),
              "appendix.htm -> /appendix.htm\n"
              "Glossary -> /Glossary.htm\n"
              "Welcome -> /index.htm\n"
              "ch2\n"
              "  Two -> /ch2/intro.htm\n"
              "ch10\n"
              "  Ten B -> /ch10/b.htm\n");
}

TEST(TocBuilder, FromHeadingsNestsHeadingsUnderTheirPagesStartPageFirst) {
    project::TocTree tree;
    check::tocFromHeadings(sampleBook(), "index.htm", tree);
    // A heading that repeats the page's title gives no entry of its own, so Two appears once. Part
    // has no id and takes that of the section it opens. Loose and Next have none to take and link
    // to the page. Three is an h1 and returns to the level right below the page, beside Part.
    EXPECT_EQ(outline(tree.root()),
              "Welcome -> /index.htm\n"
              "appendix.htm -> /appendix.htm\n"
              "Glossary -> /Glossary.htm\n"
              "Two -> /ch2/intro.htm\n"
              "  Part -> /ch2/intro.htm#s\n"
              "    Detail -> /ch2/intro.htm#d\n"
              "    Loose -> /ch2/intro.htm\n"
              "  Next -> /ch2/intro.htm\n"
              "  Three -> /ch2/intro.htm#t\n"
              "Ten B -> /ch10/b.htm\n");
}

// Pages in legacy character sets give the titles and headings the reader
// shows, handed over in the code page of the project's strings; the site's
// name comes off whatever the pages are written in.
TEST(TocBuilder, TitlesAndHeadingsAreReadInThePagesCharacterSets) {
    // a.htm names its character set, while b.htm names none and depends on pageCodePage. In c.htm
    // the byte \xE2 is the letter â and not a dash, so "Site" is not split off there. d.htm starts
    // with the UTF-8 byte order mark.
    const MemoryContent book({
        {"a.htm", "<meta charset=gbk><title>\xD6\xD0 \xA1\xAA Site</title><h1>\xCE\xC4</h1>"},
        {"b.htm", "<title>\xB1\xBE \xA1\xAA Site</title>"},  // GB2312 naming none
        {"c.htm", "<meta charset=iso-8859-1><title>Caf\xE9 \xE2 Site</title>"},
        {"d.htm", "\xEF\xBB\xBF<title>Smile 😀 — Site</title>"},
    });
    const struct {
        const char* codePage;
        std::string folder;
        std::string headings;
    } cases[] = {
        {"UTF-8", "中 -> /a.htm\n本 -> /b.htm\nCafé â Site -> /c.htm\nSmile 😀 -> /d.htm\n",
         "中 -> /a.htm\n  文 -> /a.htm\n本 -> /b.htm\n"},
        {"GBK",
         "\xD6\xD0 -> /a.htm\n\xB1\xBE -> /b.htm\nCaf\xA8\xA6 ? Site -> /c.htm\n"
         "Smile ? -> /d.htm\n",
         "\xD6\xD0 -> /a.htm\n  \xCE\xC4 -> /a.htm\n\xB1\xBE -> /b.htm\n"},
    };
    for (const auto& c : cases) {
        check::TocOptions options;
        options.pageCodePage = "GBK";
        options.captionCodePage = c.codePage;
        project::TocTree tree;
        EXPECT_TRUE(check::tocFromFolder(book, tree, options).empty());
        EXPECT_EQ(outline(tree.root()), c.folder) << c.codePage;
        // The exclusions are added after the folder run, so they affect the headings table alone.
        // The same tree is filled again, which drops the entries of the first run.
        options.exclude = {"c.htm", "d.htm"};
        check::tocFromHeadings(book, "a.htm", tree, options);
        EXPECT_EQ(outline(tree.root()), c.headings) << c.codePage;
    }
}

// Each heading's caption is its own text: before, a heading nested in
// another repeated all the text below it, and a 260 KB page made a 200 MB
// table of contents.
TEST(TocBuilder, NestedHeadingsGiveATableTheSizeOfTheirText) {
    std::string page = "<title>Deep</title>";
    // No heading or object is closed, so each h2 lies within all those before it, 20,000 deep.
    for (int i = 0; i < 20'000; ++i) page += "<h2><object>Heading text ";
    const MemoryContent book({{"deep.htm", page}});
    project::TocTree tree;
    EXPECT_TRUE(check::tocFromHeadings(book, "deep.htm", tree).empty());
    std::size_t entries = 0;
    std::size_t captionBytes = 0;
    // The tree is walked with a list of pending nodes in place of recursion, so its depth does not
    // use up the call stack. The pointers stay valid because the tree is not changed meanwhile.
    std::vector<const project::TocNode*> pending{&tree.root()};
    while (!pending.empty()) {
        const project::TocNode* node = pending.back();
        pending.pop_back();
        for (std::size_t i = 0; i < node->childCount(); ++i) {
            ++entries;
            captionBytes += node->child(i).caption.size();
            pending.push_back(&node->child(i));
        }
    }
    // One entry for the page and one for each of the 20,000 headings.
    EXPECT_EQ(entries, 20'001u);
    // The title "Deep" has 4 bytes and each caption 12, the trailing space being trimmed: 4 +
    // 20,000 * 12 = 240,004.
    EXPECT_EQ(captionBytes, 4 + 20'000 * std::string("Heading text").size());
}

TEST(TocBuilder, PagesOverTheSizeBoundAreLeftUnreadWithAWarning) {
    MemoryContent book({{"index.htm", "<title>Start</title>"}, {"huge.htm", "<title>No</title>"}});
    // Index 1 is huge.htm, the second file in the list above.
    book.claimSize(1, std::uint64_t{2} << 30);
    for (const bool fromHeadings : {false, true}) {
        project::TocTree tree;
        const std::vector<std::string> warnings =
            fromHeadings ? check::tocFromHeadings(book, "index.htm", tree)
                         : check::tocFromFolder(book, tree);
        // The start page comes first from the headings, in natural order from the folder.
        EXPECT_EQ(outline(tree.root()), fromHeadings
                                            ? "Start -> /index.htm\nhuge.htm -> /huge.htm\n"
                                            : "huge.htm -> /huge.htm\nStart -> /index.htm\n");
        EXPECT_EQ(warnings,
                  (std::vector<std::string>{
                      "huge.htm: 2147483648 bytes, more than the 16777216 a page may have"}));
    }
}

// A small site as documentation generators write it: a bar of links and a
// sidebar on every page, the site's name after every title, permalinks.
MemoryContent documentationSite() {
    // Wraps a body in the parts repeated on each page. The headings Navigation and This Page lie
    // outside role=main and must not turn up in a table, nor may the links of the bar count as
    // reading order.
    const auto page = [](const std::string& title, const std::string& body) {
        return "<title>" + title +
               " &#8212; Demo 1.0 documentation</title>"
               "<div role=navigation><h3>Navigation</h3><a href=\"/genindex.html\">Index</a>"
               "<a href=\"/appendix/z.html\">Last</a></div>"
               "<div role=main>" +
               body +
               "</div>"
               "<div class=sphinxsidebar role=complementary><h3>This Page</h3></div>";
    };
    return MemoryContent({
        {"appendix/z.html", page("Zed", "<h1>Zed</h1>")},
        {"genindex.html", page("Index", "<h1>Index</h1>")},
        {"index.html", page("Demo 1.0",
                            "<h1>Demo 1.0</h1><a href=\"tutorial/\">T</a>"
                            "<a href=\"library/b.html#x\">B</a>"
                            "<a href=\"library/a.html\">A</a>")},
        {"library/a.html", page("a — first",
                                "<section id=a><span id=mod-a></span>"
                                "<h1>a — first<a class=headerlink href=\"#a\">¶</a></h1>"
                                "<section id=use><h2>Use<a href=\"#use\">¶</a></h2>"
                                "<h3>Detail</h3><h3 id=deep>Deeper</h3></section>"
                                "<h2><a href=\"#gone\">¶</a>Gone anchor</h2></section>")},
        {"library/b.html", page("b", "<h1 id=b>b</h1><a href=\"../library/c.html\">C</a>")},
        {"library/c.html", page("c", "<h1>c</h1>")},
        {"tutorial/index.html", page("Tutorial", "<h1>Tutorial</h1><h2 id=s>Start</h2>")},
    });
}

TEST(TocBuilder, HeadingsOfTheContentInReadingOrderWithoutTheSitesName) {
    const MemoryContent site = documentationSite();
    project::TocTree tree;
    EXPECT_TRUE(check::tocFromHeadings(site, "index.html", tree).empty());
    // Pages follow the links of the content level by level: index.html gives the tutorial, b and
    // a, and c, linked from b, comes after a. Index and Zed, linked from the navigation bar alone,
    // come last. The site's name is cut from the end of titles, so the dash inside "a — first"
    // stays. The pilcrow links are not part of a caption, and as no element has the id gone, that
    // heading links to its page.
    EXPECT_EQ(outline(tree.root()),
              "Demo 1.0 -> /index.html\n"
              "Tutorial -> /tutorial/index.html\n"
              "  Start -> /tutorial/index.html#s\n"
              "b -> /library/b.html\n"
              "a — first -> /library/a.html\n"
              "  Use -> /library/a.html#use\n"
              "    Detail -> /library/a.html\n"
              "    Deeper -> /library/a.html#deep\n"
              "  Gone anchor -> /library/a.html\n"
              "c -> /library/c.html\n"
              "Index -> /genindex.html\n"
              "Zed -> /appendix/z.html\n");

    // With both levels at 2 just the h2 headings remain, so Detail and Deeper drop out below Use.
    // The start page still comes first, and the others follow by path.
    check::TocOptions natural;
    natural.order = check::PageOrder::natural;
    natural.fromLevel = 2;
    natural.toLevel = 2;
    natural.exclude = {"genindex*", "library/c.*"};
    check::tocFromHeadings(site, "index.html", tree, natural);
    EXPECT_EQ(outline(tree.root()),
              "Demo 1.0 -> /index.html\n"
              "Zed -> /appendix/z.html\n"
              "a — first -> /library/a.html\n"
              "  Use -> /library/a.html#use\n"
              "  Gone anchor -> /library/a.html\n"
              "b -> /library/b.html\n"
              "Tutorial -> /tutorial/index.html\n"
              "  Start -> /tutorial/index.html#s\n");

    check::TocOptions folderOptions;
    // With all its pages excluded, the folder library gets no entry either.
    folderOptions.exclude = {"library/**"};
    check::tocFromFolder(site, tree, folderOptions);
    EXPECT_EQ(outline(tree.root()),
              "Index -> /genindex.html\n"
              "Demo 1.0 -> /index.html\n"
              "appendix\n"
              "  Zed -> /appendix/z.html\n"
              "tutorial\n"
              "  Tutorial -> /tutorial/index.html\n");
}

// Pages are read on several workers and handed back in order: the table
// and its warnings are those of one worker, whatever page finishes first.
TEST(TocBuilder, OneWorkerAndSeveralGiveTheSameTable) {
    // The pages spread over six folders of 40, part0 to part5: page 95 is part2/p95.html.
    constexpr int kPages = 240;
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < kPages; ++i) {
        const std::string name =
            "part" + std::to_string(i / 40) + "/p" + std::to_string(i) + ".html";
        std::string body = "<nav><a href=\"../part0/p" + std::to_string((i + 1) % kPages) +
                           ".html\">next</a></nav><h1>Page " + std::to_string(i) + "</h1>";
        // Two links in the content give the reading order something to follow that differs from
        // the file order: page 0 leads to 3 and 5, page 1 to 10 and 18.
        for (const int to : {(i * 7 + 3) % kPages, (i * 13 + 5) % kPages}) {
            body += "<a href=\"../part" + std::to_string(to / 40) + "/p" + std::to_string(to) +
                    ".html\">on</a>";
        }
        // Every ninth page is long, so that pages finish out of order.
        const int sections = i % 9 == 0 ? 400 : 3;
        for (int s = 0; s < sections; ++s) {
            body += "<section id=s" + std::to_string(s) + "><h2>Part " + std::to_string(s) +
                    "<a href=\"#s" + std::to_string(s) + "\">¶</a></h2><p>text</p></section>";
        }
        files.emplace_back(name, "<title>Page " + std::to_string(i) + " | Site</title>" + body);
    }
    files.emplace_back("part0/huge.html", "");
    MemoryContent site(std::move(files));
    // huge.html was appended after the 240 pages, so its index is kPages. Adding a file before it
    // would shift the claim to another page.
    site.claimSize(kPages, std::uint64_t{2} << 30);

    std::string expectedTable;
    std::vector<std::string> expectedWarnings;
    // One thread with the order by links has to be the first combination, since it fills the
    // expected values that later rounds compare with.
    for (const unsigned threads : {1u, 2u, 7u}) {
        for (const check::PageOrder order : {check::PageOrder::links, check::PageOrder::natural}) {
            project::TocTree tree;
            check::TocOptions options;
            options.threads = threads;
            options.order = order;
            const std::vector<std::string> warnings =
                check::tocFromHeadings(site, "part0/p0.html", tree, options);
            if (threads == 1 && order == check::PageOrder::links) {
                expectedTable = outline(tree.root());
                expectedWarnings = warnings;
                // The one warning is about huge.html, the file with the claimed size.
                ASSERT_EQ(warnings.size(), 1u);
                // A look at the reference itself, as equal but empty tables would satisfy the
                // comparisons below. The h1 repeats the title "Page 0" and is left out, so Part 0
                // follows directly.
                EXPECT_NE(expectedTable.find("Page 0 -> /part0/p0.html\n  Part 0 -> "
                                             "/part0/p0.html#s0\n"),
                          std::string::npos);
            } else if (order == check::PageOrder::links) {
                EXPECT_EQ(outline(tree.root()), expectedTable) << threads << " threads";
                EXPECT_EQ(warnings, expectedWarnings) << threads << " threads";
            } else {
                // In natural order just the number of top entries is checked: the 240 pages and
                // huge.html, which is listed though unread.
                EXPECT_EQ(tree.root().childCount(), static_cast<std::size_t>(kPages) + 1);
            }
        }
    }
}

TEST(TocBuilder, GlobsMatchNamesInAnyFolderOrWholePaths) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"genindex*.html", "genindex-A.html", true},
        {"genindex*.html", "sub/genindex.html", true},
        {"*.html", "a/b/c.html", true},
        {"a?c.htm", "abc.htm", true},
        {"a?c.htm", "ac.htm", false},
        {"_sources/*", "_sources/a.html", true},
        {"_sources/*", "_sources/deep/a.html", false},
        {"_sources/**", "_sources/deep/a.html", true},
        {"**/index.html", "a/b/index.html", true},
        {"library/*.html", "library/os.html", true},
        {"library/*.html", "other/library/os.html", false},
        {"whatsnew/3.*", "whatsnew/3.11.html", true},
        {"x*", "y.html", false},
    };
    for (const auto& [pattern, path, matches] : cases) {
        EXPECT_EQ(check::matchesGlob(pattern, path), matches) << pattern << " " << path;
    }
}

}  // namespace
