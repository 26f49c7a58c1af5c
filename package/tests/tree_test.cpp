/*
 * Checks the in-memory folder tree of a book: adding nodes, moving about, finding by path and
 * clearing. The tree has a current folder, which addNode adds to and enter moves, so the order of
 * these calls shapes the tree. find resolves relative paths from that folder but must leave it
 * where it is. The last tests build a very deep and a very wide tree, where recursion or a linear
 * search would hurt.
 */
#include "package/zpk_tree.h"

#include <gtest/gtest.h>

using namespace package;

namespace {

std::vector<std::string> childNames(const ZpkNode& folder) {
    std::vector<std::string> names;
    for (const auto& child : folder.children()) names.push_back(child->name());
    return names;
}

TEST(ZpkTreeTest, StartsWithAnEmptyRootFolderThatIsCurrent) {
    ZpkTree tree;
    EXPECT_EQ(tree.root().name(), "ZPK Root");
    EXPECT_TRUE(tree.root().isFolder());
    EXPECT_EQ(tree.root().parent(), nullptr);
    EXPECT_EQ(&tree.current(), &tree.root());
    EXPECT_TRUE(tree.root().children().empty());
}

TEST(ZpkTreeTest, NamesAreUniquePerKindIgnoringAsciiCase) {
    ZpkTree tree;
    ZpkNode& first = tree.addNode("Index.htm", 44, ZpkNodeKind::file);
    // The second call returns the file that is already there and drops the new spelling and the
    // position 99, so addNode can't be used to change an entry.
    ZpkNode& again = tree.addNode("INDEX.HTM", 99, ZpkNodeKind::file);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(first.name(), "Index.htm");
    EXPECT_EQ(first.position(), 44u);

    // A folder may share a file's name; bytes above 0x7F are not folded.
    ZpkNode& folder = tree.addNode("index.htm", 0, ZpkNodeKind::folder);
    EXPECT_NE(&folder, &first);
    // 0xC4 and 0xE4 differ by 0x20, just as A and a do, so folding that reached beyond ASCII would
    // merge these two names.
    ZpkNode& upperHalf = tree.addNode("\xC4\xE3", 1, ZpkNodeKind::file);
    EXPECT_NE(&tree.addNode("\xE4\xE3", 2, ZpkNodeKind::file), &upperHalf);
    EXPECT_EQ(childNames(tree.root()),
              (std::vector<std::string>{"Index.htm", "index.htm", "\xC4\xE3", "\xE4\xE3"}));
}

TEST(ZpkTreeTest, EnterMovesLikeAFileSystem) {
    ZpkTree tree;
    ZpkNode& img = tree.addNode("img", 0, ZpkNodeKind::folder);
    tree.addNode("logo.gif", 0, ZpkNodeKind::file);

    EXPECT_EQ(tree.enter("logo.gif"), nullptr);  // a file is not entered
    EXPECT_EQ(tree.enter("missing"), nullptr);
    EXPECT_EQ(&tree.current(), &tree.root());

    EXPECT_EQ(tree.enter("IMG"), &img);
    ZpkNode& icons = tree.addNode("icons", 0, ZpkNodeKind::folder);
    EXPECT_EQ(tree.enter("icons"), &icons);
    EXPECT_EQ(tree.enter(".."), &img);
    EXPECT_EQ(tree.enter("\\"), &tree.root());
    EXPECT_EQ(tree.enter(".."), &tree.root());  // the root's parent is the root
    EXPECT_EQ(tree.enter("/"), &tree.root());
}

TEST(ZpkTreeTest, FindResolvesPathsWithoutMovingTheCurrentFolder) {
    ZpkTree tree;
    ZpkNode& a = tree.addNode("a", 0, ZpkNodeKind::folder);
    tree.enter("a");
    ZpkNode& b = tree.addNode("b", 0, ZpkNodeKind::folder);
    tree.enter("b");
    ZpkNode& page = tree.addNode("page.htm", 100, ZpkNodeKind::file);
    tree.enter("..");  // current: a

    // The current folder is a, so a/b/page.htm looks for a second a below it and finds nothing. A
    // leading slash starts at the root, and doubled slashes count as one.
    const struct {
        const char* path;
        ZpkNodeKind kind;
        const ZpkNode* expected;
    } cases[] = {
        {"\\a\\b\\page.htm", ZpkNodeKind::file, &page},
        {"/A/B/PAGE.HTM", ZpkNodeKind::file, &page},
        {"b/page.htm", ZpkNodeKind::file, &page},  // relative to the current folder
        {"a/b/page.htm", ZpkNodeKind::file, nullptr},
        {"\\a\\b\\page.htm", ZpkNodeKind::folder, nullptr},  // wrong kind
        {"\\a\\page.htm\\x", ZpkNodeKind::file, nullptr},
        {"/", ZpkNodeKind::folder, &tree.root()},
        {"\\", ZpkNodeKind::folder, &tree.root()},
        {".", ZpkNodeKind::folder, &a},
        {"..", ZpkNodeKind::folder, &tree.root()},
        {"b/../b/./page.htm", ZpkNodeKind::file, &page},
        {"//a//b", ZpkNodeKind::folder, &b},
        {"", ZpkNodeKind::file, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tree.find(c.path, c.kind), c.expected) << c.path;
        EXPECT_EQ(&tree.current(), &a) << c.path;
    }
}

TEST(ZpkTreeTest, BookPathJoinsNamesWithBackslashes) {
    ZpkTree tree;
    tree.addNode("img", 0, ZpkNodeKind::folder);
    tree.enter("img");
    const ZpkNode& logo = tree.addNode("logo.gif", 0, ZpkNodeKind::file);
    EXPECT_EQ(logo.bookPath(), "\\img\\logo.gif");
    EXPECT_EQ(tree.root().bookPath(), "\\");
}

TEST(ZpkTreeTest, ClearRemovesEveryNodeEvenWhenNestedVeryDeeply) {
    ZpkTree tree;
    // Each folder goes inside the one before. Destroying such a chain by recursion would need
    // stack space for 200,000 levels, so clear has to do without it.
    for (int depth = 0; depth < 200'000; ++depth) {
        tree.addNode("d", 0, ZpkNodeKind::folder);
        tree.enter("d");
    }
    tree.clear();
    EXPECT_TRUE(tree.root().children().empty());
    // The current folder was the deepest node; left alone, it would refer to a destroyed one.
    EXPECT_EQ(&tree.current(), &tree.root());
    EXPECT_EQ(tree.find("d", ZpkNodeKind::folder), nullptr);
    tree.addNode("again", 0, ZpkNodeKind::file);  // still usable
    EXPECT_NE(tree.find("/again", ZpkNodeKind::file), nullptr);
}

TEST(ZpkTreeTest, ManyFilesInOneFolderStayFindable) {
    ZpkTree tree;
    constexpr int kFiles = 100'000;
    // addNode has to look for an existing name each time, and scanning the children would add up
    // to about five billion comparisons here. Position i + 1 gives page99999.htm the 100,000
    // checked below.
    for (int i = 0; i < kFiles; ++i) {
        tree.addNode("page" + std::to_string(i) + ".htm", static_cast<std::uint32_t>(i + 1),
                     ZpkNodeKind::file);
    }
    ASSERT_EQ(tree.root().children().size(), static_cast<std::size_t>(kFiles));
    EXPECT_EQ(tree.find("\\PAGE99999.HTM", ZpkNodeKind::file)->position(), 100'000u);
    EXPECT_EQ(tree.root().children()[1234]->name(), "page1234.htm");
}

}  // namespace
