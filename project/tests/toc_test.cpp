// The table-of-contents model and its conversions to and from the `toc`
// element.

#include "project_fixture.h"

#include "project/toc.h"

#include <tinyxml2.h>

using namespace project;

namespace {

class TocTest : public ::testing::Test {
protected:
    // The returned element belongs to the fixture's document and is valid only until the next
    // parse, which discards the old content.
    tinyxml2::XMLElement* parseToc(const char* xml) {
        document.Parse(xml);
        return document.RootElement();
    }

    // Writes into a document of its own, so an element from parseToc stays usable meanwhile. The
    // compact printer adds no line breaks or indents, which lets tests compare the result as one
    // string.
    std::string written(const TocTree& tree) {
        tinyxml2::XMLDocument out;
        tinyxml2::XMLElement* toc = out.NewElement("toc");
        out.InsertEndChild(toc);
        WriteTocTree(tree, &out, toc);
        tinyxml2::XMLPrinter printer(nullptr, true);
        out.Print(&printer);
        return printer.CStr();
    }

    // Renders a tree as short text: the caption, the link in angle brackets if there is one, the
    // children in square brackets, and a semicolon after each entry.
    static std::string describe(const TocTree& tree) { return describeToc(tree.root()); }

    tinyxml2::XMLDocument document;
};

TEST_F(TocTest, EmptyTocAndEmptyTree) {
    TocTree tree;
    // Loading must replace what the tree held, so this entry has to be gone afterwards.
    tree.root().appendChild("stale", nullptr);
    LoadTocTree(parseToc("<toc/>"), tree);
    EXPECT_TRUE(tree.empty());
    EXPECT_EQ(written(tree), "<toc/>");
    // A null element, as for a project without a toc, is accepted and gives an empty tree.
    LoadTocTree(nullptr, tree);
    EXPECT_TRUE(tree.empty());
}

TEST_F(TocTest, EmptyCaptionIsWrittenAndEmptyLinkIsNot) {
    TocTree tree;
    // The three entries differ in what they lack: a caption, a link inside an existing item, and
    // the item itself. The last two look alike when written, so reading the file back cannot tell
    // them apart.
    tree.root().appendChild("", std::make_unique<TTOCItem>("/a.htm"));
    tree.root().appendChild("group", std::make_unique<TTOCItem>());
    tree.root().appendChild("bare", nullptr);
    EXPECT_EQ(
        written(tree),
        "<toc><page text=\"\" url=\"/a.htm\"/><page text=\"group\"/><page text=\"bare\"/></toc>");
}

TEST_F(TocTest, AnyElementNameIsAnEntryAndTextBetweenEntriesIsSkipped) {
    TocTree tree;
    // Element names are not kept: item and chapter both come back as page. A missing text
    // attribute loads as an empty caption, and an empty url disappears on writing.
    LoadTocTree(parseToc("<toc>intro text<item text=\"A\" url=\"/a.htm\">more<!-- c -->"
                         "<chapter text=\"B\"/></item>tail<page url=\"\"/></toc>"),
                tree);
    EXPECT_EQ(describe(tree), "A</a.htm>[B;];;");
    EXPECT_EQ(
        written(tree),
        "<toc><page text=\"A\" url=\"/a.htm\"><page text=\"B\"/></page><page text=\"\"/></toc>");
}

TEST_F(TocTest, EveryLoadedNodeOwnsItsOwnRecord) {
    TocTree tree;
    LoadTocTree(parseToc("<toc><page text=\"A\"><page text=\"B\"/></page></toc>"), tree);
    const TocNode& a = tree.root().child(0);
    ASSERT_NE(a.item, nullptr);
    ASSERT_NE(a.child(0).item, nullptr);
    // Compares addresses, not content: a parent and its child must not share one record.
    EXPECT_NE(a.item.get(), a.child(0).item.get());
    // The parent link has to point at the very node reached from the root, not at a copy of it.
    EXPECT_EQ(a.child(0).parent(), &a);
}

TEST_F(TocTest, ThreeLevelsWithSiblingsSurviveWritingAndReading) {
    TocTree tree;
    // Builds 3 top entries with 2 groups each and 3 leaves per group, 18 leaves in all. The groups
    // have no item, so levels with and without links alternate.
    for (const char* top : {"1", "2", "3"}) {
        TocNode& level1 =
            tree.root().appendChild(top, std::make_unique<TTOCItem>(std::string("/") + top));
        for (const char* mid : {"a", "b"}) {
            TocNode& level2 = level1.appendChild(std::string(top) + mid, nullptr);
            for (const char* leaf : {"x", "y", "z"}) {
                level2.appendChild(
                    std::string(top) + mid + leaf,
                    std::make_unique<TTOCItem>(std::string("/") + top + mid + leaf + ".htm"));
            }
        }
    }
    const std::string xml = written(tree);
    TocTree back;
    LoadTocTree(parseToc(xml.c_str()), back);
    EXPECT_EQ(describe(back), describe(tree));
    // Indexes 2, 1 and 0 select "3", "b" and "x", which checks the order on every level.
    EXPECT_EQ(back.root().child(2).child(1).child(0).url(), "/3bx.htm");
}

TEST_F(TocTest, WritingWithoutDocumentOrElementDoesNothing) {
    TocTree tree;
    tree.root().appendChild("A", nullptr);
    tinyxml2::XMLElement* toc = parseToc("<toc/>");
    // Each call lacks one of the two targets while the other is valid, so both null checks are
    // exercised.
    WriteTocTree(tree, nullptr, toc);
    WriteTocTree(tree, &document, nullptr);
    EXPECT_TRUE(toc->NoChildren());
}

TEST_F(TocTest, NodesMoveWithTheirSubtrees) {
    TocTree tree;
    TocNode& a = tree.root().appendChild("A", nullptr);
    a.appendChild("A1", nullptr);
    tree.root().appendChild("B", nullptr);

    // Taking A out gives its ownership to the caller, clears its parent and moves B to index 0,
    // which is why B is fetched from there next.
    std::unique_ptr<TocNode> moved = tree.root().takeChild(0);
    EXPECT_EQ(moved->parent(), nullptr);
    TocNode& b = tree.root().child(0);
    TocNode& inserted = b.insertChild(0, std::move(moved));

    // A1 was never touched itself and has come along below A.
    EXPECT_EQ(describe(tree), "B[A[A1;];];");
    EXPECT_EQ(inserted.parent(), &b);
    EXPECT_EQ(inserted.indexInParent(), 0u);
    EXPECT_EQ(tree.root().child(0).indexInParent(), 0u);
    // An index past the end appends. The root holds only B at this point, so 99 turns into
    // position 1.
    tree.root().insertChild(99, std::make_unique<TocNode>("C", nullptr));
    EXPECT_EQ(tree.root().child(1).caption, "C");
    EXPECT_EQ(tree.root().child(1).indexInParent(), 1u);
}

}  // namespace
