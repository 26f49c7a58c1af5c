// The source-folder utilities.

#include "project_fixture.h"

#include "project/source_folder.h"

#include "platform/host.h"

using namespace project;

namespace {

using Kind = platform::RecordedUiCall::Kind;

class SourceFolderTest : public ProjectFixture {};

TEST_F(SourceFolderTest, ReaderLiesBesideTheRunningProgram) {
    EXPECT_EQ(ReaderPath(), platform::hostFolder() + "/Lectorin.exe");
}

TEST_F(SourceFolderTest, HtmlTitle) {
    // Start and end tags are looked up separately, each first in lower case and then in upper
    // case. That is why "<TITLE>A</TITLE><title>B</title>" gives B although A comes first, and why
    // "<Title>" is not found. The zero-byte page passes its length, 30, because the string would
    // otherwise end at the first zero: 29 characters plus the literal's closing zero.
    const struct {
        const char* name;
        std::string page;
        std::string title;
    } cases[] = {
        {"lower", "<html><head><title>Chapter 1</title></head>", "Chapter 1"},
        {"upper", "<HEAD><TITLE>Upper</TITLE>", "Upper"},
        {"lower start, upper end", "<title>Mixed</TITLE>", "Mixed"},
        {"upper start, lower end", "<TITLE>Mixed</title>", "Mixed"},
        {"lower spellings first", "<TITLE>A</TITLE><title>B</title>", "B"},
        {"lower end first", "<title>A</TITLE>B</title>", "A</TITLE>B"},
        {"capitalised tags", "<Title>Nothing</Title>", ""},
        {"empty title", "<title></title>", ""},
        {"blanks and entities kept", "<title> a &amp; \xC4\xE3 </title>", " a &amp; \xC4\xE3 "},
        {"zero byte before the title", std::string("<p>\0</p><title>Hidden</title>", 30), ""},
        {"no end tag", "<title>open", ""},
        {"empty file", "", ""},
    };
    for (const auto& c : cases) {
        // Every case overwrites the same page.htm, so a title can only come from the page just
        // written.
        EXPECT_EQ(HtmlTitle(write("page.htm", c.page)), c.title) << c.name;
    }
    // A file that cannot be read throws here, whereas PageTitle in the next test answers with an
    // empty string.
    EXPECT_THROW(HtmlTitle(path("missing.htm")), ProjectError);
}

// A title is read in the page's character set and handed over in the code
// page of the project's strings.
TEST_F(SourceFolderTest, PageTitleIsReadInThePagesCharacterSetAndGivenInTheProjects) {
    const struct {
        const char* name;
        std::string page;
        const char* pageCodePage;  // of pages naming none and not UTF-8
        const char* stringCodePage;
        std::string title;
    } cases[] = {
        {"UTF-8 on UTF-8, as it is", "<title>中文 — &#8212;</title>", "GB18030", "UTF-8",
         "中文 — —"},
        {"GBK named by a meta", "<meta charset=gbk><title>\xD6\xD0\xCE\xC4</title>", "windows-1252",
         "UTF-8", "中文"},
        {"GBK named by a meta, on GBK", "<meta charset=gbk><title>\xD6\xD0\xCE\xC4</title>",
         "windows-1252", "GBK", "\xD6\xD0\xCE\xC4"},
        {"GB2312 naming none, in a Chinese code page", "<title>\xD6\xD0\xCE\xC4</title>", "GBK",
         "GBK", "\xD6\xD0\xCE\xC4"},
        {"Latin-1 named by a meta", "<meta charset=iso-8859-1><title>Caf\xE9</title>", "GBK",
         "UTF-8", "Café"},
        {"Latin-1 named by a meta, on GBK", "<meta charset=iso-8859-1><title>Caf\xE9</title>",
         "GBK", "GBK", "Caf\xA8\xA6"},
        {"a byte-order mark, on GBK", "\xEF\xBB\xBF<title>中文</title>", "windows-1252", "GBK",
         "\xD6\xD0\xCE\xC4"},
        {"a character GBK lacks", "<title>a&#x1F600;b</title>", "GBK", "GBK", "a?b"},
        {"an unknown code page leaves UTF-8", "<title>中</title>", "GBK", "no-such", "中"},
    };
    for (const auto& c : cases) {
        const std::string file = write("page.htm", c.page);
        EXPECT_EQ(PageTitle(file, c.pageCodePage, c.stringCodePage), c.title) << c.name;
    }
}

TEST_F(SourceFolderTest, ProposedBookHasTheStartPageAndItsTitleAsReadersSeeIt) {
    // This title holds surrounding blanks, a line break and two entities. The proposal trims it,
    // folds each run of white space into one blank and decodes the entities, while HtmlTitle
    // returns the raw text.
    write("book/index.html",
          "<html><title>  ensurepip &#8212;\n Bootstrapping &amp; more </title>");
    write("book/other.htm", "<title>Other</title>");
    const ProposedBook proposed = proposeBook(path("book"));
    EXPECT_EQ(proposed.startPage, path("book/index.html"));
    EXPECT_EQ(proposed.title, "ensurepip — Bootstrapping & more");
    EXPECT_EQ(PageTitle(path("book/other.htm")), "Other");
    EXPECT_EQ(PageTitle(path("book/missing.htm")), "");

    // With two pages and neither named index, no start page is picked, not even the first one, and
    // so there is no title either.
    write("two/a.htm", "<title>A</title>");
    write("two/b.htm", "<title>B</title>");
    const ProposedBook none = proposeBook(path("two"));
    EXPECT_EQ(none.startPage, "");
    EXPECT_EQ(none.title, "");
}

TEST_F(SourceFolderTest, RelativePathAndIsInFolder) {
    const std::string book = folder() + "/book";
    write("book/sub/page.htm", "");
    write("outside.htm", "");
    // A file below the folder gets a leading "./", one outside climbs with "../", and an empty
    // file or folder gives an empty result.
    EXPECT_EQ(RelativePath(book + "/sub/page.htm", book), "./sub/page.htm");
    EXPECT_EQ(RelativePath(folder() + "/outside.htm", book), "../outside.htm");
    EXPECT_EQ(RelativePath("", book), "");
    EXPECT_EQ(RelativePath(book + "/a.htm", ""), "");

    EXPECT_TRUE(IsInFolder(book + "/sub/page.htm", book));
    // The test of containment works on a file that does not exist yet.
    EXPECT_TRUE(IsInFolder(book + "/not/yet/made.htm", book));
    EXPECT_FALSE(IsInFolder(folder() + "/outside.htm", book));
    EXPECT_FALSE(IsInFolder(book + "/sub/page.htm", folder() + "/missing"));
    // A path does not count as lying inside itself.
    EXPECT_FALSE(IsInFolder(book + "/sub/page.htm", book + "/sub/page.htm"));
    // File names compare as the host's file system does.
    EXPECT_FALSE(IsInFolder(folder() + "/BOOK/sub/page.htm", book));
}

TEST_F(SourceFolderTest, CopyIntoFolderLeavesAFileInsideWhereItIs) {
    const std::string book = folder() + "/book";
    const std::string inside = write("book/img/logo.gif", "GIF89a");
    EXPECT_EQ(CopyIntoFolder(inside, book), inside);
    // A file already in the folder must cause neither a question nor a copy, so the recorder has
    // to be empty.
    EXPECT_TRUE(ui.calls().empty());
}

TEST_F(SourceFolderTest, CopyIntoFolderAsksAndCopiesOnYes) {
    const std::string book = folder() + "/book";
    std::filesystem::create_directory(book);
    const std::string outside = write("icon.ico", "ico");
    // The address of this variable serves as a window handle. It is only compared, to show that
    // the question and the copy both belong to the active window.
    int window = 0;
    ui.setActiveWindow(&window);
    // The answer has to be queued before the call, because CopyIntoFolder asks its question while
    // it runs.
    ui.answerNext(platform::MessageAnswer::Yes);

    const std::optional<std::string> result = CopyIntoFolder(outside, book);

    EXPECT_EQ(result, book + "/icon.ico");
    const auto messages = ui.calls(Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    // The text is compared exactly, including the runs of blanks and the line break.
    EXPECT_EQ(messages[0].text,
              outside + " 将被放置到          " + book + ".\r\n复制这个文件到    " + book + "?");
    EXPECT_EQ(messages[0].caption, "Quillbind");
    EXPECT_EQ(messages[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(messages[0].icon, platform::MessageIcon::Question);
    EXPECT_EQ(messages[0].owner, &window);
    const auto copies = ui.calls(Kind::ShellCopy);
    ASSERT_EQ(copies.size(), 1u);
    // A recorded copy keeps the source file in text and the destination folder in caption.
    EXPECT_EQ(copies[0].text, outside);
    EXPECT_EQ(copies[0].caption, book);
    EXPECT_EQ(copies[0].owner, &window);
    // Reading the file back shows that the recorder also carries the copy out.
    EXPECT_EQ(read(result.value_or("")), "ico");
}

TEST_F(SourceFolderTest, CopyIntoFolderFailures) {
    const std::string book = folder() + "/book";
    std::filesystem::create_directory(book);
    const std::string outside = write("splash.gif", "GIF89a");

    // The three failures all return nothing but stop at different points: the user declines, the
    // copy fails after a Yes, and the folder is missing.
    ui.answerNext(platform::MessageAnswer::No);
    EXPECT_EQ(CopyIntoFolder(outside, book), std::nullopt);
    // Has to be checked before the second attempt, since recorded calls pile up until they are
    // cleared.
    EXPECT_TRUE(ui.calls(Kind::ShellCopy).empty());

    ui.answerNext(platform::MessageAnswer::Yes);
    ui.setShellCopySucceeds(false);
    EXPECT_EQ(CopyIntoFolder(outside, book), std::nullopt);

    // Forgets the earlier questions, so the empty record below proves that a missing folder is
    // noticed before the user is asked anything.
    ui.clear();
    EXPECT_EQ(CopyIntoFolder(outside, folder() + "/missing"), std::nullopt);
    EXPECT_TRUE(ui.calls().empty());
}

}  // namespace
