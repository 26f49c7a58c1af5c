// qbc check and qbc toc, run end to end on the link checker's fixture folder.
#include "qbc_run.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>

namespace {

// Runs qbc check, toc and build on scratch copies of the checker's data folders and compares their
// output with what those folders are known to contain. A test copies a folder, may write a project
// file over it, and then lets qbc read one or the other; the copies keep added pages and rewritten
// projects out of the source tree. Expected texts and counts come from the files in the data
// folders, so a change there has to be followed here. Errors make check exit with 1, while
// warnings and notes alone leave it at 0.
class QbcCheckTest : public QbcTest {
protected:
    // Copies a folder of check/tests/data into the scratch folder.
    std::string copyData(const std::string& name) const {
        const std::string copy = path(name);
        // Without the recursive option std::filesystem::copy leaves out subfolders, and the images
        // folder of the fixture would be missing.
        std::filesystem::copy(std::string(QB_SOURCE_DIR) + "/check/tests/data/" + name, copy,
                              std::filesystem::copy_options::recursive);
        return copy;
    }

    // A project over `folder` whose book goes to the scratch folder.
    std::string writeProject(const std::string& folder, const std::string& toc) const {
        return write(
            "book.qbj",
            "<?xml version=\"1.0\"?>\n<project>\n<config>\n"
            "<target_directory>" +
                path("out") +
                "</target_directory>\n"
                "<ebk_filename>book</ebk_filename>\n<self_executable>no</self_executable>\n"
                "<ebook_directory>" +
                folder +
                "</ebook_directory>\n"
                "<start_page>" +
                folder +
                "/index.htm</start_page>\n</config>\n"
                "<toc>" +
                toc + "</toc>\n</project>\n");
    }

    static std::vector<std::string> lines(const std::string& text) {
        // A final newline ends the last line and starts no empty one: "a\nb\n" gives {a, b}, while
        // an empty line in the middle is kept. Because of this, back() on the result is the last
        // line printed.
        std::vector<std::string> result;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find('\n', start);
            // When no newline is left, end is npos and the length is a huge number, which substr
            // cuts down to the rest of the text.
            result.push_back(text.substr(start, end - start));
            start = end == std::string::npos ? text.size() : end + 1;
        }
        return result;
    }
};

TEST_F(QbcCheckTest, FixtureFolderGivesOneLinePerFindingAndFails) {
    copyData("fixture");
    const QbcResult result = qbc({"check", "fixture"});
    EXPECT_EQ(result.status, 1) << result.err;
    // The whole output is compared, so the order counts too: findings are sorted by path and then
    // by line, with the summary last. Paths begin with the folder as it was given on the command
    // line.
    EXPECT_EQ(lines(result.out),
              (std::vector<std::string>{
                  "fixture/images/unused.png: note: nothing references this file: 14 bytes of "
                  "dead weight [unreferenced-file]",
                  "fixture/index.htm:4:14: warning: 'https://cdn.example.com/lib.js' is loaded "
                  "from the web, which the reader never does [remote-resource]",
                  "fixture/index.htm:8:10: warning: 'chapter2.htm#nowhere': 'chapter2.htm' "
                  "defines no anchor 'nowhere' [missing-anchor]",
                  "fixture/index.htm:11:11: error: 'images/Logo.png' is spelt 'images/logo.png' "
                  "in the book; the letter case must match [case-mismatch]",
                  "fixture/index.htm:12:11: error: 'images/absent.png' is not in the book "
                  "[missing-file]",
                  "fixture/index.htm:13:11: error: 'file:///home/author/book/photo.png' is an "
                  "absolute path, which works only on the author's disk [absolute-path]",
                  "fixture/orphan.htm: note: no link leads here from the start page or the "
                  "table of contents [unreachable-page]",
                  "fixture/style.css:3:22: error: 'images/missing.png' is not in the book "
                  "[missing-file]",
                  "4 errors, 2 warnings, 2 notes in 8 files (4 pages); unreferenced files hold "
                  "14 bytes",
              }));
    // Without notes the notes go, and the errors still fail the check.
    const QbcResult noNotes = qbc({"check", "--no-notes", "fixture"});
    EXPECT_EQ(noNotes.status, 1);
    EXPECT_EQ(noNotes.out.find("note:"), std::string::npos) << noNotes.out;
}

TEST_F(QbcCheckTest, CleanFolderPrintsOnlyTheSummaryAndSucceeds) {
    copyData("clean");
    const QbcResult result = qbc({"check", "clean"});
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    // A folder without findings gives no text about unreferenced bytes in the summary, unlike the
    // fixture above.
    EXPECT_EQ(result.out, "0 errors, 0 warnings, 0 notes in 4 files (2 pages)\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(QbcCheckTest, ProjectAndTheBookBuiltFromItGiveTheSameJsonFindings) {
    const std::string folder = copyData("fixture");
    // Start leads to a page that exists, Lost to one that does not. The second entry adds one
    // finding to the eight that the folder gives by itself.
    const std::string project = writeProject(folder,
                                             "<page text=\"Start\" url=\"/index.htm\"/>"
                                             "<page text=\"Lost\" url=\"/lost.htm\"/>");
    // The book has to be built before it can be checked. The broken links do not stop the build,
    // which still exits with 0.
    ASSERT_EQ(qbc({"build", "--quiet", project}).status, 0);

    const QbcResult fromProject = qbc({"check", "--json", project});
    const QbcResult fromBook = qbc({"check", "--json", path("out/book.ebk")});
    EXPECT_EQ(fromProject.status, 1);
    EXPECT_EQ(fromBook.status, 1);
    auto projectJson = nlohmann::json::parse(fromProject.out);
    const auto bookJson = nlohmann::json::parse(fromBook.out);
    // Eight findings from the folder plus the missing target of the table of contents. Checking
    // the size first also keeps the loop from passing over an empty list.
    ASSERT_EQ(projectJson["findings"].size(), 9u) << fromProject.out << fromProject.err;
    // The project's paths start with its folder, its table of contents has
    // lines; a book has neither.
    for (auto& finding : projectJson["findings"]) {
        // This copies the name out of the JSON value, so the assignments below can overwrite
        // finding["file"] while the old name is still in use.
        std::string file = finding["file"];
        if (file == project) {
            EXPECT_EQ(finding["code"], "missing-toc-target");
            EXPECT_EQ(finding["line"], 10);
            finding["file"] = path("out/book.ebk");
            finding["line"] = 0;
        } else {
            // The extra 1 removes the slash after the folder: "<folder>/index.htm" becomes
            // "index.htm", the form in which the book's report names it.
            finding["file"] = file.substr(folder.size() + 1);
        }
    }
    // Compares the complete reports, including the summary. JSON arrays are equal only in the same
    // order, so both inputs must also list their findings alike.
    EXPECT_EQ(projectJson, bookJson);
}

TEST_F(QbcCheckTest, RefusesWhatItCannotCheck) {
    write("notes.txt", "not a project");
    // Status 2 marks a command line that is wrong in itself: no input, two inputs, an unknown
    // option. Status 1 marks an input that is absent or of the wrong kind. Either way nothing goes
    // to standard output, so a script reading it never gets half a report.
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"check"}, 2},
        {{"check", "a", "b"}, 2},
        {{"check", "--verbose", "a"}, 2},
        {{"check", "missing-folder"}, 1},
        {{"check", "notes.txt"}, 1},
    };
    for (const auto& [args, status] : cases) {
        const QbcResult result = qbc(args);
        EXPECT_EQ(result.status, status) << args.back() << ": " << result.err;
        EXPECT_EQ(result.out, "") << args.back();
        EXPECT_NE(result.err, "") << args.back();
    }
}

TEST_F(QbcCheckTest, TocFromFolderWritesTheTableAndRefusesToOverwriteIt) {
    const std::string folder = copyData("fixture");
    // The table starts out empty, which is why the first toc call needs no --replace. The second
    // call meets the four entries just written and must refuse.
    const std::string project = writeProject(folder, "");
    const QbcResult made = qbc({"toc", project, "--from-folder"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, project + ": 4 entries in the table of contents\n");
    const std::string written = read(project);
    EXPECT_EQ(qbc({"toc", project, "--show"}).out,
              "  Chapter 1 -> /chapter1.htm\n"
              "  Chapter 2 -> /chapter2.htm\n"
              "  Fixture -> /index.htm\n"
              "  Orphan -> /orphan.htm\n");

    const QbcResult refused = qbc({"toc", project, "--from-headings"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("--replace"), std::string::npos) << refused.err;
    // The refusal has to leave the project byte for byte as it was.
    EXPECT_EQ(read(project), written);

    // The two sources give different tables: --from-folder put index.htm third, whereas
    // --from-headings puts it first and adds an entry with an anchor below Chapter 2.
    ASSERT_EQ(qbc({"toc", project, "--from-headings", "--replace"}).status, 0);
    EXPECT_EQ(qbc({"toc", project, "--show"}).out,
              "  Fixture -> /index.htm\n"
              "  Chapter 1 -> /chapter1.htm\n"
              "  Chapter 2 -> /chapter2.htm\n"
              "    A part -> /chapter2.htm#part\n"
              "  Orphan -> /orphan.htm\n");
    // Showing and writing are separate modes, and asking for both is wrong usage.
    EXPECT_EQ(qbc({"toc", project, "--show", "--from-folder"}).status, 2);
}

// A 2 GB sparse page: never read (qbc check read it whole and died on the
// parser's assertion); check reports it and toc captions it by its name.
TEST_F(QbcCheckTest, PageOverTheSizeBoundIsReportedAndLeftUnread) {
    const std::string folder = copyData("clean");
    // write() returns the path, and resize_file then extends the file with zero bytes that take no
    // disk space on file systems with sparse files. The size is computed as uintmax_t because 2 <<
    // 30 does not fit a 32-bit int.
    std::filesystem::resize_file(write("clean/huge.htm", "<title>Huge</title>"),
                                 std::uintmax_t{2} << 30);
    const QbcResult checked = qbc({"check", "clean"});
    // The page gives a warning and no error, so check still succeeds.
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_NE(checked.out.find("clean/huge.htm: warning: not checked: 2147483648 bytes, more than "
                               "the 16777216 a page may have [page-not-checked]"),
              std::string::npos)
        << checked.out;

    const std::string project = writeProject(folder, "");
    const QbcResult made = qbc({"toc", project, "--from-folder"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.err,
              "qbc toc: warning: huge.htm: 2147483648 bytes, more than the 16777216 a page may "
              "have; the page is captioned with its file name\n");
    // The title "Huge" stands in the first bytes of the file, so a caption of "huge.htm" shows
    // that not even the beginning was used.
    EXPECT_NE(qbc({"toc", project, "--show"}).out.find("  huge.htm -> /huge.htm\n"),
              std::string::npos);
}

TEST_F(QbcCheckTest, WritingATableTurnsOnWhatShowsItUnlessSettingsAreKept) {
    const std::string folder = copyData("fixture");
    const std::string project = writeProject(folder, "");
    // Each setting starts at the opposite of what writing a table makes it, so the checks below
    // can tell a change from a value left alone.
    ASSERT_EQ(qbc({"set", project, "enable_toc=no", "show_ebk_source_tree=yes",
                   "toolbar_button_options.contents=1"})
                  .status,
              0);
    const auto setting = [&](const std::string& name) {
        const QbcResult shown = qbc({"show", project});
        // The newline in front keeps a name from matching the tail of a longer one, and the " = "
        // behind it keeps enable_toc from matching enable_toc.show_at_startup. A setting on the
        // very first line of the output would not be found this way.
        const std::string line = "\n" + name + " = ";
        const std::size_t at = shown.out.find(line);
        if (at == std::string::npos) return std::string("(not shown)");
        const std::size_t start = at + line.size();
        return shown.out.substr(start, shown.out.find('\n', start) - start);
    };

    ASSERT_EQ(qbc({"toc", project, "--from-folder", "--keep-settings"}).status, 0);
    EXPECT_EQ(setting("enable_toc"), "no");
    EXPECT_EQ(setting("show_ebk_source_tree"), "yes");
    EXPECT_EQ(setting("toolbar_button_options.contents"), "1");

    // The run before has filled the table, so this one needs --replace. Without --keep-settings
    // the table is switched on, also at startup, and the source tree, which was on, is switched
    // off.
    ASSERT_EQ(qbc({"toc", project, "--from-headings", "--replace"}).status, 0);
    EXPECT_EQ(setting("enable_toc"), "yes");
    EXPECT_EQ(setting("enable_toc.show_at_startup"), "yes");
    EXPECT_EQ(setting("show_ebk_source_tree"), "no");
    EXPECT_EQ(setting("toolbar_button_options.contents"), "0");
    EXPECT_EQ(setting("ebook_features.toc"), "true");
}

TEST_F(QbcCheckTest, CodesAreIgnoredFromTheCommandLineAndTheProjectsIgnoreFile) {
    const std::string folder = copyData("fixture");
    const std::string project = writeProject(folder, "");
    // Returns the distinct codes of one run; the same code found in several files counts once. The
    // exit status is not looked at, because check prints its JSON report even when it fails over
    // errors.
    const auto codes = [&](const std::vector<std::string>& extra) {
        std::vector<std::string> args{"check", project, "--json"};
        args.insert(args.end(), extra.begin(), extra.end());
        const QbcResult result = qbc(args);
        const nlohmann::json report = nlohmann::json::parse(result.out);
        std::set<std::string> found;
        for (const auto& finding : report["findings"]) {
            found.insert(finding["code"].get<std::string>());
        }
        return found;
    };
    const std::set<std::string> all = codes({});
    // Guards the erase calls below: erasing a code that never occurred changes nothing, and the
    // comparison would then prove nothing about --ignore.
    ASSERT_TRUE(all.contains("missing-file") && all.contains("case-mismatch") &&
                all.contains("unreachable-page"));

    std::set<std::string> expected = all;
    expected.erase("missing-file");
    expected.erase("case-mismatch");
    EXPECT_EQ(codes({"--ignore", "missing-file,case-mismatch"}), expected);

    // The file is found by its name, the project's plus ".check-ignore". Text after # is a
    // comment. Its codes add to those of the command line, so all three are gone in the next run.
    write("book.qbj.check-ignore", "unreachable-page  # reached by search only\n");
    expected.erase("unreachable-page");
    EXPECT_EQ(codes({"--ignore=missing-file,case-mismatch"}), expected);

    const QbcResult unknown = qbc({"check", project, "--ignore", "missing-file,typo"});
    // A mistyped code is refused rather than skipped. On the command line that is wrong usage and
    // gives 2; in the ignore file it gives 1, with the file and line in the message.
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("no finding has the code 'typo'"), std::string::npos) << unknown.err;
    write("book.qbj.check-ignore", "typo\n");
    const QbcResult badFile = qbc({"check", project});
    EXPECT_EQ(badFile.status, 1);
    EXPECT_NE(badFile.err.find("book.qbj.check-ignore:1: no finding has the code 'typo'"),
              std::string::npos)
        << badFile.err;
}

TEST_F(QbcCheckTest, BuildEndsWithOneLineOnTheBrokenLinks) {
    const std::string folder = copyData("fixture");
    const std::string project = writeProject(folder, "");
    const QbcResult checked = qbc({"check", project, "--json"});
    const auto errors = nlohmann::json::parse(checked.out)["summary"]["errors"].get<int>();
    // The text expected below uses the plural "links", which fits only from two errors on.
    ASSERT_GT(errors, 1);

    const QbcResult built = qbc({"build", project});
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(lines(built.out).back(),
              std::to_string(errors) + " broken links — qbc check for details");

    // In the file, codes are separated by blanks, where --ignore takes commas. The fixture's
    // errors carry just these three codes.
    write("book.qbj.check-ignore", "missing-file case-mismatch absolute-path\n");
    const int left =
        nlohmann::json::parse(qbc({"check", project, "--json"}).out)["summary"]["errors"]
            .get<int>();
    const QbcResult again = qbc({"build", project});
    ASSERT_EQ(again.status, 0) << again.err;
    // Build obeys the ignore file too, so its count has to follow that of check. The search text
    // ends in "link" without an s and so fits one as well as several.
    EXPECT_NE(again.out.find(left == 0 ? std::string("no broken links\n")
                                       : std::to_string(left) + " broken link"),
              std::string::npos)
        << again.out;
    EXPECT_EQ(qbc({"build", project, "--quiet"}).out, "");
}

TEST_F(QbcCheckTest, TocOptionsChooseOrderLevelsAndPages) {
    const std::string folder = copyData("fixture");
    const std::string project = writeProject(folder, "");
    // --exclude may be repeated and takes a name or a pattern: "chapter1*" removes chapter1.htm
    // and leaves chapter2.htm, whose second-level entry stays because --levels allows two levels.
    ASSERT_EQ(qbc({"toc", project, "--from-headings", "--order=natural", "--levels", "2",
                   "--exclude", "orphan.htm", "--exclude", "chapter1*"})
                  .status,
              0);
    EXPECT_EQ(qbc({"toc", project, "--show"}).out,
              "  Fixture -> /index.htm\n"
              "  Chapter 2 -> /chapter2.htm\n"
              "    A part -> /chapter2.htm#part\n");
    // Naming the vector type for the first element lets the loop deduce the type of the list; the
    // other two braces then convert to it. The wrong values are an unknown order, a range starting
    // at 0 and a range running backwards.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"--order", "file"}, {"--levels", "0-2"}, {"--levels", "3-1"}}) {
        // --replace is given so that an existing table cannot be the reason for the refusal.
        std::vector<std::string> args{"toc", project, "--from-headings", "--replace"};
        args.insert(args.end(), wrong.begin(), wrong.end());
        EXPECT_EQ(qbc(args).status, 2) << wrong[1];
    }
}

}  // namespace
