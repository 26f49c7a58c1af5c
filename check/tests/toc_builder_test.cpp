#include "check/toc_builder.h"
#include "check/book_input.h"

#include <gtest/gtest.h>

namespace {

class MemoryContent final : public check::BookContent {
public:
    explicit MemoryContent(std::vector<std::pair<std::string, std::string>> files) {
        for (auto& [path, bytes] : files) {
            files_.push_back({path, bytes.size()});
            bytes_.push_back(std::move(bytes));
        }
    }
    // Says the file has `size` bytes; reading it fails the test.
    void claimSize(std::size_t index, std::uint64_t size) { files_.at(index).size = size; }
    platform::Expected<std::string> read(std::size_t index) const override {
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
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        const project::TocNode& entry = node.child(i);
        text += std::string(2 * depth, ' ') + entry.caption;
        if (!entry.url().empty()) text += " -> " + entry.url();
        text += "\n" + outline(entry, depth + 1);
    }
    return text;
}

TEST(TocBuilder, NaturalOrderCountsNumbersAndIgnoresCase) {
    const std::vector<std::pair<const char*, const char*>> ordered = {
        {"page2.htm", "page10.htm"}, {"Apple", "banana"}, {"a9b", "a09c"},
        {"ch1/x", "ch1x"},           {"a", "a1"},         {"007", "8"},
    };
    for (const auto& [before, after] : ordered) {
        EXPECT_LT(check::naturalCompare(before, after), 0) << before << " < " << after;
        EXPECT_GT(check::naturalCompare(after, before), 0) << after << " > " << before;
    }
    EXPECT_EQ(check::naturalCompare("same", "same"), 0);
}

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
    tree.root().appendChild("old entry", nullptr);
    check::tocFromFolder(sampleBook(), tree);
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

// Each heading's caption is its own text: before, a heading nested in
// another repeated all the text below it, and a 260 KB page made a 200 MB
// table of contents.
TEST(TocBuilder, NestedHeadingsGiveATableTheSizeOfTheirText) {
    std::string page = "<title>Deep</title>";
    for (int i = 0; i < 20'000; ++i) page += "<h2><object>Heading text ";
    const MemoryContent book({{"deep.htm", page}});
    project::TocTree tree;
    EXPECT_TRUE(check::tocFromHeadings(book, "deep.htm", tree).empty());
    std::size_t entries = 0;
    std::size_t captionBytes = 0;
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
    EXPECT_EQ(entries, 20'001u);
    EXPECT_EQ(captionBytes, 4 + 20'000 * std::string("Heading text").size());
}

TEST(TocBuilder, PagesOverTheSizeBoundAreLeftUnreadWithAWarning) {
    MemoryContent book({{"index.htm", "<title>Start</title>"}, {"huge.htm", "<title>No</title>"}});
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

}  // namespace
