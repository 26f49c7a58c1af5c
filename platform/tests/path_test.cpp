/*
 * Pins down how paths are combined, split, compared and related to a folder, mostly through tables
 * of inputs and expected results. Both kinds of separator and drive letters are understood on
 * every host, so the Windows cases run everywhere; only the case rule of sameFileName depends on
 * the platform. The functions work on the text of the paths, and none of the paths has to exist.
 * The last tests cover the output path of a book and the trimming of blanks.
 */
#include "platform/path.h"
#include "platform/book_output.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using platform::combinePath;
using platform::extensionOf;
using platform::fileNameOf;
using platform::relativePath;
using platform::removeFileName;

// Shared by the suites that take two paths; what first and second mean depends on the function
// under test.
struct PathCase {
    std::string first;
    std::string second;
    std::string expected;
};

// GoogleTest finds this operator through the type's namespace and prints a failing case with it.
// The quotes keep empty strings visible.
std::ostream& operator<<(std::ostream& out, const PathCase& c) {
    return out << '"' << c.first << "\" + \"" << c.second << '"';
}

class CombinePathTest : public testing::TestWithParam<PathCase> {};

TEST_P(CombinePathTest, FollowsTheShellRules) {
    EXPECT_EQ(combinePath(GetParam().first, GetParam().second), GetParam().expected);
}

// Results use forward slashes. A full second path replaces the first, but "\book" keeps the drive:
// "C:\Books\Out" gives "C:/book". Climbing stops at a root, so "/out" with "../../../book" is
// "/book", and a share counts as a root. A relative path has no such stop: "a" with "../../b" uses
// up "a" and keeps one "..", giving "../b".
INSTANTIATE_TEST_SUITE_P(
    Cases, CombinePathTest,
    testing::Values(
        PathCase{"/out", "book", "/out/book"}, PathCase{"/out/", "book.exe", "/out/book.exe"},
        PathCase{"/out", "/elsewhere/book", "/elsewhere/book"},
        PathCase{"/out/sub", "../book", "/out/book"}, PathCase{"/out", "../../../book", "/book"},
        PathCase{"/out/./a/", "./b/.", "/out/a/b"},
        PathCase{"/out\\mixed/", "sub\\book", "/out/mixed/sub/book"},
        PathCase{"C:\\Books", "Out\\book", "C:/Books/Out/book"},
        PathCase{"C:\\Books", "D:\\book.exe", "D:/book.exe"},
        PathCase{"C:\\Books\\Out", "\\book", "C:/book"}, PathCase{"C:\\", "..", "C:/"},
        PathCase{"\\\\server\\share\\x", "..\\..\\book", "//server/share/book"},
        PathCase{"/out", "", "/out"}, PathCase{"", "book", "book"}, PathCase{"", "", ""},
        PathCase{"a", "..", "."}, PathCase{"a", "../../b", "../b"}));

struct OneArgumentCase {
    std::string path;
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, const OneArgumentCase& c) {
    return out << '"' << c.path << '"';
}

class RemoveFileNameTest : public testing::TestWithParam<OneArgumentCase> {};

TEST_P(RemoveFileNameTest, KeepsTheFolder) {
    EXPECT_EQ(removeFileName(GetParam().path), GetParam().expected);
}

// A root keeps its separator, as in "/" and "C:\". A trailing separator is taken as an empty file
// name, so "/opt/qb/" loses just the slash. Unlike combinePath, the result keeps its backslashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveFileNameTest,
    testing::Values(OneArgumentCase{"/opt/qb/quillbind", "/opt/qb"},
                    OneArgumentCase{"/quillbind", "/"}, OneArgumentCase{"/", "/"},
                    OneArgumentCase{"/opt/qb/", "/opt/qb"},
                    OneArgumentCase{"C:\\Quillbind.exe", "C:\\"},
                    OneArgumentCase{"C:\\Program Files\\qb.exe", "C:\\Program Files"},
                    OneArgumentCase{"qb.exe", ""}));

class FileNameOfTest : public testing::TestWithParam<OneArgumentCase> {};

TEST_P(FileNameOfTest, TakesTheLastComponent) {
    EXPECT_EQ(fileNameOf(GetParam().path), GetParam().expected);
}

// The colon after a drive letter also ends the folder part, so "C:book.ico" gives "book.ico". A
// path ending in a separator has an empty file name.
INSTANTIATE_TEST_SUITE_P(Cases, FileNameOfTest,
                         testing::Values(OneArgumentCase{"/src/img/logo.gif", "logo.gif"},
                                         OneArgumentCase{"C:\\icons\\book.ico", "book.ico"},
                                         OneArgumentCase{"C:book.ico", "book.ico"},
                                         OneArgumentCase{"/src/img/", ""},
                                         OneArgumentCase{"plain", "plain"}));

class ExtensionOfTest : public testing::TestWithParam<OneArgumentCase> {};

TEST_P(ExtensionOfTest, StartsAtTheLastDotOfTheLastComponent) {
    EXPECT_EQ(extensionOf(GetParam().path), GetParam().expected);
}

// The dot belongs to the extension, and the case is kept as written. A dot in a folder name does
// not count, so "/out.d/book" has none, while ".hidden" is extension from start to end.
INSTANTIATE_TEST_SUITE_P(Cases, ExtensionOfTest,
                         testing::Values(OneArgumentCase{"/out/book.exe", ".exe"},
                                         OneArgumentCase{"/out/book.ebk.exe", ".exe"},
                                         OneArgumentCase{"/out/book.EXE", ".EXE"},
                                         OneArgumentCase{"/out.d/book", ""},
                                         OneArgumentCase{"C:\\out.d\\book", ""},
                                         OneArgumentCase{"/out/.hidden", ".hidden"},
                                         OneArgumentCase{"/out/book.", "."},
                                         OneArgumentCase{"", ""}));

// first: the folder, second: the file.
class RelativePathTest : public testing::TestWithParam<PathCase> {};

TEST_P(RelativePathTest, LeadsFromTheFolderToTheFile) {
    EXPECT_EQ(relativePath(GetParam().first, GetParam().second), GetParam().expected);
}

// Each folder level left costs one "..": from "/src/deep/er" to "/src/a.htm" it is two. Whole
// components are compared, so "/srcx" is not below "/src"; drive letters match in either case,
// folder names do not. An empty result means there is no way to express it: different drives, a
// full path against a relative one, relative paths with no common start, or an empty argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelativePathTest,
    testing::Values(PathCase{"/src", "/src/index.htm", "./index.htm"},
                    PathCase{"/src/", "/src/img/logo.gif", "./img/logo.gif"},
                    PathCase{"/src", "/other/img/logo.gif", "../other/img/logo.gif"},
                    PathCase{"/src/deep/er", "/src/a.htm", "../../a.htm"},
                    PathCase{"/src", "/srcx/a.htm", "../srcx/a.htm"},
                    PathCase{"/src", "/SRC/a.htm", "../SRC/a.htm"},
                    PathCase{"/src/./x/..", "/src/sub/../a.htm", "./a.htm"},
                    PathCase{"/src", "/src", "."},
                    PathCase{"C:\\src", "C:/src/img\\logo.gif", "./img/logo.gif"},
                    PathCase{"C:\\src", "c:\\src\\a.htm", "./a.htm"},
                    PathCase{"C:\\src", "D:\\src\\a.htm", ""}, PathCase{"src", "/src/a.htm", ""},
                    PathCase{"/src", "src/a.htm", ""}, PathCase{"a/b", "a/c/d.htm", "../c/d.htm"},
                    PathCase{"a", "b/d.htm", ""}, PathCase{"", "/src/a.htm", ""},
                    PathCase{"/src", "", ""}));

class PathBelowFolderTest : public testing::TestWithParam<PathCase> {};

// The one rule of "inside the folder"; an empty expectation means "not inside".
TEST_P(PathBelowFolderTest, NamesThePartBelowTheFolder) {
    const std::optional<std::string> below =
        platform::pathBelowFolder(GetParam().first, GetParam().second);
    // An absent result and an empty one look alike here, so the next check tells them apart: a
    // present but empty string would fail there.
    EXPECT_EQ(below.value_or(""), GetParam().expected);
    EXPECT_EQ(below.has_value(), !GetParam().expected.empty());
}

// Dots are resolved before the comparison, so "/src/../a.htm" is outside although its text starts
// with "/src/". The folder is not below itself, whether written "/src", "/src/" or "/src/sub/..".
INSTANTIATE_TEST_SUITE_P(
    Cases, PathBelowFolderTest,
    testing::Values(PathCase{"/src", "/src/index.htm", "index.htm"},
                    PathCase{"/src/", "/src/img/logo.gif", "img/logo.gif"},
                    PathCase{"/src", "/src//img/./logo.gif", "img/logo.gif"},
                    PathCase{"/src/./x/..", "/src/sub/../a.htm", "a.htm"},
                    PathCase{"C:\\src", "C:/src/img\\logo.gif", "img/logo.gif"},
                    PathCase{"src", "src/a.htm", "a.htm"}, PathCase{"/", "/a.htm", "a.htm"},
                    PathCase{"/src", "/src", ""}, PathCase{"/src", "/src/", ""},
                    PathCase{"/src", "/src/sub/..", ""}, PathCase{"/src", "/srcx/a.htm", ""},
                    PathCase{"/src", "/src/../a.htm", ""}, PathCase{"/src", "/SRC/a.htm", ""},
                    PathCase{"/src", "src/a.htm", ""}, PathCase{"C:\\src", "D:\\src\\a.htm", ""},
                    PathCase{"", "/src/a.htm", ""}, PathCase{"/src", "", ""}));

TEST(IsFullPathTest, RecognisesRootsAndDrives) {
    // A single leading separator is enough, even without a drive.
    for (const char* full : {"/x", "\\x", "C:\\x", "c:/x", "\\\\server\\share"})
        EXPECT_TRUE(platform::isFullPath(full)) << full;
    // "C:x" names a drive but starts from the current folder on it, so it still depends on where
    // the process runs.
    for (const char* relative : {"", "x", "x/y", "C:x", "C:", "./x"})
        EXPECT_FALSE(platform::isFullPath(relative)) << relative;
}

TEST(FileNameComparisonTest, SeparatorsAreEqualAndCaseFollowsTheHost) {
    EXPECT_TRUE(platform::sameFileName("/src/img/a.gif", "\\src\\img/a.gif"));
    // A trailing separator is a real difference; just the kind of separator is ignored.
    EXPECT_FALSE(platform::sameFileName("/src/a", "/src/a/"));
#if defined(_WIN32)
    EXPECT_TRUE(platform::sameFileName("Book.EXE", "book.exe"));
#else
    EXPECT_FALSE(platform::sameFileName("Book.EXE", "book.exe"));
#endif
}

TEST(FileNameComparisonTest, EqualsIgnoringCaseFoldsAsciiOnly) {
    EXPECT_TRUE(platform::equalsIgnoringCase("book.EXE", "BOOK.exe"));
    EXPECT_FALSE(platform::equalsIgnoringCase("book.exe", "book.ex"));
    EXPECT_FALSE(platform::equalsIgnoringCase("\xC3\xA9", "\xC3\x89"));  // é and É differ
    // These two differ in bit 0x20 alone (0x5B and 0x7B), as upper- and lower-case letters do.
    // Folding by that bit without checking for letters would make them equal.
    EXPECT_FALSE(platform::equalsIgnoringCase("[", "{"));
}

TEST(BookOutputPathTest, AddsTheBookKindsExtensionUnlessTheNameHasIt) {
    // The extension is ".exe" for a self-executable book and ".ebk" otherwise. It counts as
    // present in any case and is then left as typed. The other kind's extension is treated as part
    // of the name, so "book.ebk" becomes "book.ebk.exe". A full name overrides the folder.
    const struct {
        const char* folder;
        const char* name;
        bool selfExecutable;
        const char* expected;
    } cases[] = {
        {"/out", "book", false, "/out/book.ebk"},
        {"/out/", "book", true, "/out/book.exe"},
        {"/out", "BOOK.EXE", true, "/out/BOOK.EXE"},
        {"/out", "book.Ebk", false, "/out/book.Ebk"},
        {"/out", "book.ebk", true, "/out/book.ebk.exe"},
        {"/out", "book.exe", false, "/out/book.exe.ebk"},
        {"/out", "/elsewhere/book", false, "/elsewhere/book.ebk"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::bookOutputPath(c.folder, c.name, c.selfExecutable), c.expected)
            << c.folder << " + " << c.name;
}

TEST(TrimBlanksTest, TakesOffSpacesTabsAndBreaksOnly) {
    // The blank between "a" and "b" stays, since trimming works from the two ends.
    EXPECT_EQ(platform::trimBlanks(" \t\r\n\v\fa b\t "), "a b");
    EXPECT_EQ(platform::trimBlanks(" \t "), "");
    // Other control characters and the bytes of multi-byte characters stay
    // (octal escapes: a hex escape would swallow the "a").
    EXPECT_EQ(platform::trimBlanks("\001a\037"), "\001a\037");
    // The three bytes are the UTF-8 form of the ideographic space, U+3000, which is not trimmed
    // although Unicode counts it as a space.
    EXPECT_EQ(platform::trimBlanks("\343\200\200a"), "\343\200\200a");
}

}  // namespace
