// qbc list, info, extract and verify end to end, on books made by the
// package writer in a scratch folder.

#include "qbc_run.h"

#include "package_test_support.h"

#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using pkgtest::BookExtras;
using pkgtest::BookFiles;

// Runs qbc's list, info, extract and verify on small packages and checks exit status, printed text
// and the files left on disk. Tests on well-formed books pass the map from sourceFiles() to the
// package writer and then use the same map as the expected result, so its sizes and names decide
// the listing totals, the extracted files and the verify results. Tests on hostile or damaged
// books assemble the package bytes by hand. Exit status 0 stands for success, 1 for a book or file
// the verb had to refuse, 2 for wrong usage. This GUID goes into the books of the package writer,
// and the info test expects it as text.
const platform::Guid kGuid{
    0x0A1B2C3D, 0x4E5F, 0x4061, {0x82, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9}};

// Supplies the book and source folder that the tests feed to qbc. Both helpers take the same kind
// of map, keyed by book path with a leading backslash, so a book and a folder with equal content
// can be made from one value and then altered separately.
class QbcBookTest : public QbcTest {
protected:
    // The files of the test book, as the engine would store a source folder.
    static BookFiles sourceFiles() {
        // The listing test depends on these sizes: index.htm has 12 + 4000 + 14 = 4026 bytes,
        // empty.txt 0, logo.gif 2000 and a.png 9, together 6035. Changing a content here means
        // changing that total too. The set covers an empty file, a long run of one letter, random
        // bytes and a folder inside a folder.
        return {
            {"\\index.htm", "<html><body>" + std::string(4000, 'w') + "</body></html>"},
            {"\\empty.txt", ""},
            {"\\img\\logo.gif", pkgtest::randomBytes(2000, 1)},
            {"\\img\\icons\\a.png", "png bytes"},
        };
    }

    // Writes `files` into a book at `name` (with a stub for ".exe"), with a
    // table of contents and two configuration values.
    std::string makeBook(const std::string& name, const BookFiles& files) const {
        // The name alone decides the kind of book: a name ending in ".exe" gets a stub of 2 + 510
        // = 512 bytes in front, which is the length the info test looks for, and other names get
        // an empty stub.
        const std::string book = path(name);
        BookExtras extras;
        extras.stub = name.ends_with(".exe") ? "MZ" + std::string(510, 'S') : "";
        extras.documentXml =
            "<project><config/><toc><page text=\"Welcome\" url=\"/index.htm\">"
            "<page text=\"Logo\" url=\"/img/logo.gif\"/></page><page text=\"Group\"/>"
            "</toc></project>";
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so does not
        // compile in a function that returns a string. After a failed write the caller goes on
        // with a path to a bad or absent book.
        EXPECT_TRUE(pkgtest::writeTestBook(book, files, extras, kGuid));
        return book;
    }

    // Writes `files` as a source folder; returns its path.
    std::string makeFolder(const std::string& name, const BookFiles& files) const {
        for (const auto& [bookPath, content] : files) {
            // Drops the leading backslash and turns the others round, so "\img\logo.gif" becomes
            // "img/logo.gif" below the folder. An empty map writes no file at all, and the caller
            // then has to create the folder itself.
            std::string relative = bookPath.substr(1);
            std::replace(relative.begin(), relative.end(), '\\', '/');
            write(name + "/" + relative, content);
        }
        return path(name);
    }
};

TEST_F(QbcBookTest, ListShowsTheTreeWithSizesAndTotals) {
    const std::string book = makeBook("book.ebk", sourceFiles());
    const QbcResult result = qbc({"list", book});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("PATH\n"), std::string::npos);
    // The one row checked column by column: an empty file prints two zeros and a dash in the third
    // column.
    EXPECT_NE(result.out.find("         0           0       -  empty.txt\n"), std::string::npos)
        << result.out;
    // Folders get a line of their own with a trailing backslash, and a nested folder is indented
    // two spaces deeper than its parent.
    EXPECT_NE(result.out.find("  img\\\n"), std::string::npos);
    EXPECT_NE(result.out.find("    icons\\\n"), std::string::npos);
    EXPECT_NE(result.out.find("  a.png\n"), std::string::npos);
    EXPECT_NE(result.out.find("        2000"), std::string::npos);
    // The folders are img and img\icons; the sum is 4026 + 0 + 2000 + 9. The text after the comma
    // is left open, since it depends on how the package was packed.
    EXPECT_NE(result.out.find("4 files, 2 folders: 6035 bytes, "), std::string::npos) << result.out;
}

TEST_F(QbcBookTest, InfoShowsHeaderSectionsConfigurationAndContents) {
    // The ".exe" name makes makeBook put the stub in front, so info has to find the package behind
    // 512 foreign bytes.
    const std::string book = makeBook("book.exe", sourceFiles());
    const QbcResult result = qbc({"info", book});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string& out = result.out;
    EXPECT_NE(out.find("kind:             self-executing book\n"), std::string::npos) << out;
    EXPECT_NE(out.find("stub length:      512 bytes\n"), std::string::npos);
    EXPECT_NE(out.find("version:          12\n"), std::string::npos);
    EXPECT_NE(out.find("guid:             {0A1B2C3D-4E5F-4061-8293-A4B5C6D7E8F9}\n"),
              std::string::npos);
    EXPECT_NE(out.find("codec kind:       -1\n"), std::string::npos);
    EXPECT_NE(out.find("  document:       at "), std::string::npos);
    EXPECT_NE(out.find("configuration:\n  bookname = Test Book\n  start_page = \\index.htm\n"),
              std::string::npos);
    // Each level of the contents is indented by two more spaces, and an entry without a url, such
    // as Group, prints its title with no arrow.
    EXPECT_NE(out.find("table of contents:\n  Welcome -> /index.htm\n    Logo -> /img/logo.gif\n"
                       "  Group\n"),
              std::string::npos);
}

TEST_F(QbcBookTest, VerbsReportUsageAndUnreadableBooks) {
    pkgtest::writeBytes(path("text.ebk"), "not a book at all, just some words in a file");
    // The four verbs share one contract: no book or an unknown option is wrong usage and gives 2,
    // a book that is absent or has no valid header gives 1 with the reason on the error stream,
    // and --help gives 0.
    for (const char* verb : {"list", "info", "extract", "verify"}) {
        EXPECT_EQ(qbc({verb}).status, 2) << verb;
        EXPECT_EQ(qbc({verb, "--bogus", "x"}).status, 2) << verb;
        const QbcResult missing = qbc({verb, path("missing.ebk")});
        EXPECT_EQ(missing.status, 1) << verb;
        EXPECT_NE(missing.err.find("cannot open"), std::string::npos) << missing.err;
        const QbcResult text = qbc({verb, path("text.ebk")});
        EXPECT_EQ(text.status, 1) << verb;
        EXPECT_NE(text.err.find("ZPK header"), std::string::npos) << text.err;
        EXPECT_EQ(qbc({verb, "--help"}).status, 0) << verb;
    }
}

TEST_F(QbcBookTest, ExtractWritesEveryFileOrTheNamedOnes) {
    const std::string book = makeBook("book.exe", sourceFiles());
    const QbcResult all = qbc({"extract", book, "-C", path("all")});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out, "extracted 4 files to " + path("all") + "\n");
    for (const auto& [bookPath, content] : sourceFiles()) {
        // The leading backslash stays here and becomes the slash between folder and name, so
        // path("all") is joined without a separator. The empty file is compared as well.
        std::string relative = bookPath;
        std::replace(relative.begin(), relative.end(), '\\', '/');
        EXPECT_EQ(read(path("all") + relative), content) << bookPath;
    }

    // Names select files without regard to letter case or slash direction, with or without a
    // leading slash, and a folder name takes what lies below it: "/IMG/ICONS" brings out
    // img/icons/a.png but not img/logo.gif. The -C option may also stand before the book.
    const QbcResult some = qbc({"extract", "-C", path("some"), book, "/IMG/ICONS", "index.htm"});
    ASSERT_EQ(some.status, 0) << some.err;
    EXPECT_EQ(read(path("some/img/icons/a.png")), "png bytes");
    EXPECT_TRUE(std::filesystem::exists(path("some/index.htm")));
    EXPECT_FALSE(std::filesystem::exists(path("some/img/logo.gif")));

    // A name that matches nothing fails before the target folder is created.
    EXPECT_EQ(qbc({"extract", book, "-C", path("none"), "\\nothing.htm"}).status, 1);
    EXPECT_FALSE(std::filesystem::exists(path("none")));
}

TEST_F(QbcBookTest, ExtractOverwritesOnlyWithForce) {
    const std::string book = makeBook("book.ebk", sourceFiles());
    // Only index.htm is in the way. The other three files could be written, but one conflict has
    // to stop the whole extraction, or the user would be left with a mixture of old and new files.
    const std::string folder = makeFolder("out", {{"\\index.htm", "mine"}});
    const QbcResult refused = qbc({"extract", book, "-C", folder});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("index.htm exists (use --force to overwrite)"), std::string::npos)
        << refused.err;
    EXPECT_EQ(read(folder + "/index.htm"), "mine");
    EXPECT_FALSE(std::filesystem::exists(folder + "/img"));  // nothing at all was written

    ASSERT_EQ(qbc({"extract", book, "-C", folder, "--force"}).status, 0);
    EXPECT_EQ(read(folder + "/index.htm"), sourceFiles().at("\\index.htm"));
}

TEST_F(QbcBookTest, ExtractNeverWritesThroughASymbolicLink) {
    const std::string book = makeBook("book.ebk", sourceFiles());
    const std::string outside = makeFolder("outside", {});
    // makeFolder had no files to write and so made no folder, and both the links and the is_empty
    // check below need a real one.
    std::filesystem::create_directories(outside);
    std::filesystem::create_directories(path("out"));
    std::filesystem::create_directory_symlink(outside, path("out/img"));
    // The target of this link does not exist, so a check that follows links would report no file
    // here, and opening the name for writing would create stolen.htm outside. Only a look at the
    // link itself reveals it.
    std::filesystem::create_symlink(outside + "/stolen.htm", path("out/index.htm"));

    // --force permits replacing files but not passing through links, so both runs must fail alike.
    // Each run names both links, not just the first one found.
    for (const bool force : {false, true}) {
        std::vector<std::string> args{"extract", book, "-C", path("out")};
        if (force) args.push_back("--force");
        const QbcResult result = qbc(args);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("img is a symbolic link"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("index.htm is a symbolic link"), std::string::npos) << result.err;
        EXPECT_TRUE(std::filesystem::is_empty(outside));
    }
}

// A file linked elsewhere keeps its content: --force gives the extracted
// name a file of its own.
TEST_F(QbcBookTest, ExtractWithForceReplacesAHardLinkedFile) {
    const std::string book = makeBook("book.ebk", sourceFiles());
    const std::string kept = write("kept.htm", "another name of this file");
    std::filesystem::create_directories(path("out"));
    // Both names now refer to one file. Truncating and rewriting out/index.htm in place would
    // change kept.htm as well; the old name has to be unlinked or replaced first.
    std::filesystem::create_hard_link(kept, path("out/index.htm"));
    ASSERT_EQ(qbc({"extract", book, "-C", path("out"), "--force"}).status, 0);
    EXPECT_EQ(read(path("out/index.htm")), sourceFiles().at("\\index.htm"));
    EXPECT_EQ(read(kept), "another name of this file");
}

TEST_F(QbcBookTest, PipeGivenAsTheBookIsRefusedAtOnce) {
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
    // If qbc opened it that way, this test would hang instead of failing.
    ASSERT_EQ(mkfifo(path("pipe.ebk").c_str(), 0644), 0);
    for (const char* verb : {"list", "info", "extract", "verify"}) {
        const QbcResult result = qbc({verb, path("pipe.ebk")});
        EXPECT_EQ(result.status, 1) << verb;
        EXPECT_NE(result.err.find("cannot open"), std::string::npos) << result.err;
    }
}

// Texts of a book reach the terminal with their control bytes escaped: an
// escape sequence in a title cannot clear the screen or retitle the window.
TEST_F(QbcBookTest, ControlBytesOfABookArePrintedEscaped) {
    BookExtras extras;
    extras.bookName = "Title\x1b[2J\x07";
    extras.documentXml =
        "<project><toc><page text=\"A\x1b]0;owned\x07\" url=\"/index.htm\"/></toc></project>";
    ASSERT_TRUE(pkgtest::writeTestBook(path("book.ebk"), sourceFiles(), extras, kGuid));
    const QbcResult result = qbc({"info", path("book.ebk")});
    ASSERT_EQ(result.status, 0) << result.err;
    // The raw bytes must be absent from the whole output, not only from the two lines checked
    // below, because a single ESC is enough to start a terminal sequence.
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(result.out.find('\x07'), std::string::npos);
    EXPECT_NE(result.out.find("bookname = Title\\x1b[2J\\x07\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("A\\x1b]0;owned\\x07 -> /index.htm"), std::string::npos)
        << result.out;
}

// A byte from 0x80 to 0x9F is a C1 control (0x9B is a terminal's CSI) unless
// the terminal's encoding reads it as part of a character; the other high
// bytes pass as they always did.
TEST_F(QbcBookTest, ListEscapesC1ControlBytesOfTheTerminalsEncoding) {
    BookFiles files = sourceFiles();
    // The literal is split because a hex escape takes every hex digit that follows: "\x9b2" would
    // be read as one number too large for a char. The utf8csi name is split for the same reason.
    files
        ["\\csi\x9b"
         "2J.htm"] = "lone C1 byte";
    files
        ["\\utf8csi\xc2\x9b"
         "2J.htm"] = "C1 control in UTF-8";
    files["\\caf\xc3\xa9.htm"] = "a letter in UTF-8";
    // These two bytes are not valid UTF-8, but both lie above 0x9F and so are shown unchanged.
    files["\\gbk\xd6\xd0.htm"] = "a letter in GBK";
    const std::string book = makeBook("book.ebk", files);
    // The C locale names no encoding: qbc takes UTF-8, as it does for a
    // UTF-8 locale.
    const std::vector<std::string> shown = {"csi\\x9b2J.htm\n", "utf8csi\\xc2\\x9b2J.htm\n",
                                            "caf\xc3\xa9.htm\n", "gbk\xd6\xd0.htm\n"};
    for (const char* language : {"C.UTF-8", "C"}) {
        SCOPED_TRACE(language);
        const QbcResult result = qbcIn(language, {"list", book});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out.find('\x9b'), std::string::npos);
        for (const std::string& line : shown)
            EXPECT_NE(result.out.find("  " + line), std::string::npos) << line << result.out;
    }
}

TEST_F(QbcBookTest, ExtractRefusesABookWithAHostileName) {
    pkgtest::HandMadePackage hostile;
    // Starting with a std::string matters: adding '\0' to a bare literal would only move a pointer
    // by zero, and the terminating byte would be lost. The ".." name occurs twice, once directly
    // before escape.htm.
    hostile.directory = std::string("..") + '\0' + pkgtest::u32(0) + "\x01.." + '\0' +
                        "escape.htm" + '\0' + pkgtest::u32(0) + "\x02\xFF";
    pkgtest::writeBytes(path("hostile.ebk"), hostile.bytes());
    // The target lies one level down, so a file that climbed out through ".." would land at
    // deep/escape.htm, still inside the scratch folder where the last check can see it.
    std::filesystem::create_directories(path("deep/out"));
    const QbcResult result = qbc({"extract", path("hostile.ebk"), "-C", path("deep/out")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("the name \".\" or \"..\""), std::string::npos) << result.err;
    EXPECT_TRUE(std::filesystem::is_empty(path("deep/out")));
    EXPECT_FALSE(std::filesystem::exists(path("deep/escape.htm")));
}

TEST_F(QbcBookTest, VerifyAcceptsTheSourceFolderItWasMadeFrom) {
    const std::string book = makeBook("book.ebk", sourceFiles());
    const std::string source = makeFolder("source", sourceFiles());
    const QbcResult alone = qbc({"verify", book});
    EXPECT_EQ(alone.status, 0) << alone.out << alone.err;
    EXPECT_EQ(alone.out, "verified 4 files: OK\n");
    // With a folder as second argument verify also compares contents. The folder comes from the
    // same map as the book, so no difference may be found.
    const QbcResult compared = qbc({"verify", book, source});
    EXPECT_EQ(compared.status, 0) << compared.out << compared.err;
}

TEST_F(QbcBookTest, VerifyNamesEveryDifferenceFromTheSourceFolder) {
    // One change of each kind: altered content, a file only in the book and a file only in the
    // folder. Each gives one line, hence the "3 problems" below. The book itself is made from the
    // unchanged map.
    BookFiles changed = sourceFiles();
    changed["\\index.htm"] += "!";
    changed.erase("\\img\\icons\\a.png");
    changed["\\new.htm"] = "not in the book";
    const std::string book = makeBook("book.ebk", sourceFiles());
    const QbcResult result = qbc({"verify", book, makeFolder("source", changed)});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("differs from the source file: \\index.htm\n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("not in the source folder: \\img\\icons\\a.png\n"),
              std::string::npos);
    EXPECT_NE(result.out.find("missing from the book: \\new.htm\n"), std::string::npos);
    EXPECT_NE(result.err.find("3 problems"), std::string::npos) << result.err;
}

TEST_F(QbcBookTest, VerifyAndExtractReportADamagedRecord) {
    pkgtest::HandMadePackage package;
    // The add calls return the values that the directory stores beside the names, so the records
    // must be added before the directory string is built.
    const std::uint32_t good = package.addRecord("good content");
    const std::uint32_t bad =
        package.addRaw(pkgtest::u32(500) + pkgtest::u32(12) + pkgtest::randomBytes(12, 3));
    package.directory = std::string("good.htm") + '\0' + pkgtest::u32(good) + "bad.htm" + '\0' +
                        pkgtest::u32(bad) + "\xFF";
    pkgtest::writeBytes(path("damaged.ebk"), package.bytes());

    const QbcResult verified = qbc({"verify", path("damaged.ebk")});
    EXPECT_EQ(verified.status, 1);
    EXPECT_NE(verified.out.find("damaged: \\bad.htm: "), std::string::npos) << verified.out;
    // Verify lists only the bad files: the intact record ahead of the damaged one must leave no
    // line. Verify puts its findings on standard output, while extract reports the same file on
    // the error stream.
    EXPECT_EQ(verified.out.find("good.htm"), std::string::npos);

    const QbcResult extracted = qbc({"extract", path("damaged.ebk"), "-C", path("out")});
    EXPECT_EQ(extracted.status, 1);
    EXPECT_NE(extracted.err.find("\\bad.htm"), std::string::npos) << extracted.err;
}

}  // namespace
