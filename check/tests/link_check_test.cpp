/*
 * Tests the link check from loading to findings. Input comes either from a folder on disk, with a
 * table of contents attached by hand, or from files held in memory and spelled out in the test.
 * Both kinds end up in a CheckInput, which checkBook turns into an ordered list of findings and a
 * summary, and most comparisons first strip the findings down to a tuple of place and code.
 * Positions, counts and byte sums expected from the fixture depend on the files under
 * CHECK_TEST_DATA, so editing one of them can change several tests at once.
 */
#include "check/link_check.h"
#include "html/document.h"
#include "package_test_support.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stop_token>
#include <tuple>

namespace {

using check::CheckInput;
using check::CheckOptions;
using check::Finding;
using check::Severity;

const std::string kFixture = std::string(CHECK_TEST_DATA) + "/fixture";

// A book held in memory, for the cases a table spells out.
class MemoryContent final : public check::BookContent {
public:
    // files_ comes from the base class and shares its indexes with bytes_, so both must grow
    // together. The size is read before the bytes are moved away on the next line; the other way
    // round it would be taken from a moved-from string.
    void add(std::string path, std::string bytes) {
        files_.push_back({std::move(path), bytes.size()});
        bytes_.push_back(std::move(bytes));
    }
    // A file of `size` bytes that must never be read.
    void addUnreadable(std::string path, std::uint64_t size) {
        files_.push_back({std::move(path), size});
        // An empty optional marks a file whose reading is an error, which an empty string could
        // not do: add(path, "") stores a file of 0 bytes that may be read.
        bytes_.push_back(std::nullopt);
    }
    // A forbidden read records a test failure and hands back a Failure, so the check under test
    // runs on and the other expectations are still evaluated. An index past the end throws from
    // at().
    platform::Expected<std::string> read(std::size_t index) const override {
        if (!bytes_.at(index)) {
            ADD_FAILURE() << files_[index].path << " was read";
            return platform::Failure{"read"};
        }
        return *bytes_[index];
    }

private:
    std::vector<std::optional<std::string>> bytes_;
};

// The table of contents the fixture's project gives: one good entry, one
// naming a missing page, one a missing anchor, one in another letter case.
std::vector<check::TocLink> fixtureToc() {
    return {{"Start", "/index.htm", 3},
            {"Lost", "/lost.htm", 4},
            {"Part", "/chapter2.htm#nowhere", 5},
            {"Case", "\\Chapter1.htm", 6}};
}

CheckInput fixtureInput() {
    CheckInput input = check::loadFolder(kFixture);
    // The folder alone brings no such entries, so they are put in here. Without them the three
    // findings with an empty file name would be lost.
    input.toc = fixtureToc();
    return input;
}

using Place = std::tuple<std::string, std::string, unsigned, unsigned, std::string>;

// Severity and wording are not part of the tuple. The message is merely checked for being there,
// and tests that care about either look at the Finding itself.
std::vector<Place> places(const std::vector<Finding>& findings) {
    std::vector<Place> result;
    for (const Finding& f : findings) {
        result.emplace_back(f.code, f.file, f.line, f.column, f.target);
        EXPECT_FALSE(f.message.empty()) << f.code;
    }
    return result;
}

TEST(LinkCheck, FixtureGivesEveryFindingAtItsPlace) {
    const check::CheckResult result = check::checkBook(fixtureInput());
    // The vectors are compared element by element, so order counts: by file name, with the empty
    // name of the table of contents first, then by line. Line and column 0 stand for a finding
    // about a file as a whole.
    const std::vector<Place> expected = {
        {"missing-toc-target", "", 4, 0, "/lost.htm"},
        {"missing-anchor", "", 5, 0, "/chapter2.htm#nowhere"},
        {"case-mismatch", "", 6, 0, "\\Chapter1.htm"},
        {"unreferenced-file", "images/unused.png", 0, 0, "images/unused.png"},
        {"remote-resource", "index.htm", 4, 14, "https://cdn.example.com/lib.js"},
        {"missing-anchor", "index.htm", 8, 10, "chapter2.htm#nowhere"},
        {"case-mismatch", "index.htm", 11, 11, "images/Logo.png"},
        {"missing-file", "index.htm", 12, 11, "images/absent.png"},
        {"absolute-path", "index.htm", 13, 11, "file:///home/author/book/photo.png"},
        {"unreachable-page", "orphan.htm", 0, 0, "orphan.htm"},
        {"missing-file", "style.css", 3, 22, "images/missing.png"},
    };
    EXPECT_EQ(places(result.findings), expected);
    // The three counts together cover the eleven findings listed above: 6 + 3 + 2.
    EXPECT_EQ(result.summary.errors, 6u);
    EXPECT_EQ(result.summary.warnings, 3u);
    EXPECT_EQ(result.summary.notes, 2u);
    EXPECT_EQ(result.summary.files, 8u);
    EXPECT_EQ(result.summary.pages, 4u);
    // images/unused.png is the one unreferenced-file finding, so its size is the whole sum.
    EXPECT_EQ(result.summary.unreferencedBytes, 14u);
}

TEST(LinkCheck, CompiledBookGivesTheFindingsOfItsFolder) {
    pkgtest::BookFiles files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kFixture)) {
        if (!entry.is_regular_file()) continue;
        std::string bookPath = "\\" + entry.path().lexically_relative(kFixture).generic_string();
        std::replace(bookPath.begin(), bookPath.end(), '/', '\\');
        files[bookPath] = readWholeFile(entry.path().string());
    }
    std::string toc;
    for (const check::TocLink& link : fixtureToc()) {
        // Caption and address go into the XML unescaped. That holds as long as fixtureToc has no
        // quotes, ampersands or angle brackets in them.
        toc += "<page text=\"" + link.caption + "\" url=\"" + link.url + "\"/>";
    }
    TempFolder scratch;
    const std::string book = scratch / "fixture.ebk";
    ASSERT_TRUE(pkgtest::writeTestBook(
        book, files,
        {{}, package::kZpkModeBest, "<project><config/><toc>" + toc + "</toc></project>"},
        platform::Guid{0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}}));

    std::vector<Finding> expected = check::checkBook(fixtureInput()).findings;
    // Inside a book the table of contents has no line an author could open.
    for (Finding& finding : expected) {
        if (finding.file.empty()) finding.line = 0;
    }
    EXPECT_EQ(check::checkBook(check::loadBook(book)).findings, expected);
}

TEST(LinkCheck, CleanFolderHasNoFindings) {
    const check::CheckResult result =
        check::checkBook(check::loadFolder(std::string(CHECK_TEST_DATA) + "/clean"));
    // The streamed message is evaluated when the expectation fails, and then there is at least one
    // finding, so front() is not called on an empty vector.
    EXPECT_TRUE(result.findings.empty()) << result.findings.front().message;
    EXPECT_EQ(result.summary.pages, 2u);
}

TEST(LinkCheck, OneThreadAndManyGiveTheSameFindings) {
    CheckOptions one;
    one.threads = 1;
    CheckOptions many;
    many.threads = 4;
    std::size_t lastDone = 0;
    // The callback writes a plain variable, so it relies on progress calls not overlapping, even
    // with four threads. After the run lastDone holds the count of the last call.
    many.progress = [&](std::size_t done, std::size_t total) {
        EXPECT_LE(done, total);
        lastDone = done;
    };
    EXPECT_EQ(check::checkBook(fixtureInput(), many).findings,
              check::checkBook(fixtureInput(), one).findings);
    // The fixture has 8 files but 5 steps of progress: files without links to look for, such as
    // images/unused.png, are not counted.
    EXPECT_EQ(lastDone, 5u) << "four pages and one style sheet";
}

// The compiler refuses a folder holding names that differ only in case; the
// check says so before a build fails.
TEST(LinkCheck, NamesDifferingOnlyInCaseAreOneErrorEach) {
    auto content = std::make_shared<MemoryContent>();
    // The paths are in byte order, capitals before small letters. FAQ.html and Img thus come
    // first, and the later spellings, faq.html and img, are the ones reported.
    for (const char* path :
         {"FAQ.html", "Img/a.png", "faq.html", "img/b.png", "img/c.png", "index.htm"}) {
        content->add(path, "");
    }
    CheckInput input;
    input.content = content;
    CheckOptions errorsOnly;
    errorsOnly.notes = false;
    const check::CheckResult result = check::checkBook(input, errorsOnly);
    std::vector<std::string> conflicts;
    for (const Finding& finding : result.findings) {
        if (finding.code == "case-conflict") conflicts.push_back(finding.file);
    }
    // Both img/b.png and img/c.png clash with the folder Img, yet the folder gives a single
    // finding, under its own name.
    EXPECT_EQ(conflicts, (std::vector<std::string>{"faq.html", "img"}));
    EXPECT_EQ(result.findings.front().message,
              "'faq.html' and 'FAQ.html' differ only in letter case: a book holds only one of "
              "them, so none can be built");
    EXPECT_EQ(result.summary.errors, 2u);
}

TEST(LinkCheck, AStopEndsTheCheckWithoutFindings) {
    std::stop_source stop;
    CheckOptions options;
    options.threads = 2;
    options.stop = stop.get_token();
    std::size_t progressCalls = 0;
    options.progress = [&](std::size_t, std::size_t) {
        ++progressCalls;
        // The stop comes from inside the first progress call, while another worker may be busy.
        // Whatever that worker still finishes must not lead to a second call.
        stop.request_stop();
    };
    const check::CheckResult result = check::checkBook(fixtureInput(), options);
    EXPECT_TRUE(result.stopped);
    // A stopped check gives no partial list: what was found before the stop is dropped, and the
    // summary counts nothing either.
    EXPECT_TRUE(result.findings.empty());
    EXPECT_EQ(result.summary.errors, 0u);
    EXPECT_EQ(progressCalls, 1u) << "nothing is read into the result after the stop";
    EXPECT_FALSE(check::checkBook(fixtureInput()).stopped);
}

// Each target is resolved from the folder sub. Escapes are decoded before names are compared:
// A%20B.png becomes "A B.png", which differs from "a b.png" in case alone. A leading slash means
// the book's root, climbing above the root finds nothing, and a folder stands for its index page,
// so ../deep/ leads to deep/index.html. Backslashes work in relative paths, but one at the start
// makes the path absolute, even where the file exists.
TEST(LinkCheck, ResolvesReferencesAsTheReaderDoes) {
    // Each case is a picture on sub/page.htm, and the code it gets ("" for
    // none).
    const std::pair<const char*, const char*> cases[] = {
        {"../a.htm", ""},
        {"./../sub/./page.htm", ""},
        {"..\\a.htm", ""},
        {"a%20b.png", ""},
        {"a b.png", ""},
        {"../a.htm?x=1#part", ""},
        {"../a.htm#part%20two", ""},
        {"../a.htm#nowhere", "missing-anchor"},
        {"#top", ""},
        {"#nowhere", "missing-anchor"},
        {"../deep/", ""},
        {"../deep/other/", "missing-file"},
        {"../../out.png", "missing-file"},
        {"A%20B.png", "case-mismatch"},
        {"/sub/a b.png", ""},
        {"/a.htm#part", ""},
        {"/a.htm#nowhere", "missing-anchor"},
        {"/page.htm", "missing-file"},
        {"/../a.htm", "missing-file"},
        {"\\sub\\a b.png", "absolute-path"},
        {"C:\\book\\a.png", "absolute-path"},
        {"FILE:a.png", "absolute-path"},
        {"//cdn.example.com/a.png", "remote-resource"},
        {"HTTP://example.com/a.png", "remote-resource"},
        {"data:image/png;base64,AAAA", ""},
        {"javascript:void(0)", ""},
        {"  ", ""},
    };
    for (const auto& [target, code] : cases) {
        auto content = std::make_shared<MemoryContent>();
        // These ids are the anchors the cases aim at; "part two" is reached through the escaped
        // fragment part%20two. The fragment #top needs no id.
        content->add("a.htm", "<h1 id=part>1</h1><h2 id=\"part two\">2</h2>");
        content->add("deep/index.html", "");
        content->add("sub/a b.png", "");
        content->add("sub/page.htm", std::string("<img src=\"") + target + "\">");
        CheckInput input;
        input.content = content;
        CheckOptions options;
        // Notes would upset the table: "/a.htm#part" expects no code, although a link from the
        // root earns a root-relative note.
        options.notes = false;
        const auto findings = check::checkBook(input, options).findings;
        if (*code == '\0') {
            EXPECT_TRUE(findings.empty()) << target << ": " << findings.front().message;
        } else {
            // The next line indexes the vector, so a wrong count has to leave the test here; the
            // remaining cases are then not run.
            ASSERT_EQ(findings.size(), 1u) << target;
            EXPECT_EQ(findings[0].code, code) << target;
        }
    }
}

// What decides is whether the page loads the address or merely points to it. The anchor and the
// link with rel=next pass, while the image, the frame and the icon are reported, three findings
// for five addresses.
TEST(LinkCheck, WebLinksAreFineButWebResourcesAreNot) {
    auto content = std::make_shared<MemoryContent>();
    content->add(
        "index.htm",
        "<a href=\"https://example.org/\">a</a><link rel=next href=\"//example.org\">"
        "<img src=\"https://example.org/a.png\"><iframe src=\"http://example.org/\"></iframe>"
        "<link rel=icon href=\"https://example.org/favicon.ico\">");
    CheckInput input;
    input.content = content;
    const auto findings = check::checkBook(input).findings;
    ASSERT_EQ(findings.size(), 3u);
    for (const Finding& finding : findings) {
        EXPECT_EQ(finding.code, "remote-resource") << finding.target;
        EXPECT_EQ(finding.severity, Severity::warning);
    }
}

// A 2 GB sparse page was read whole and brought the parser down.
TEST(LinkCheck, FilesOverTheSizeBoundAreReportedWithoutBeingRead) {
    auto content = std::make_shared<MemoryContent>();
    content->add("index.htm", "<a href=\"huge.htm#part\">x</a><link rel=stylesheet href=big.css>");
    // The 64-bit operand matters: 2 << 30 is 2147483648, one more than a 32-bit int can hold.
    content->addUnreadable("huge.htm", std::uint64_t{2} << 30);
    // One byte over the bound is the smallest size that has to be refused.
    content->addUnreadable("big.css", html::kMaxPageBytes + 1);
    CheckInput input;
    input.content = content;
    input.startPage = "index.htm";
    CheckOptions options;
    options.notes = false;
    options.threads = 2;
    const check::CheckResult result = check::checkBook(input, options);
    // The link to huge.htm#part gives no missing-anchor, since the anchors of an unread page are
    // not known. The size finding stands alone.
    ASSERT_EQ(places(result.findings),
              (std::vector<Place>{{"page-not-checked", "big.css", 0, 0, "big.css"},
                                  {"page-not-checked", "huge.htm", 0, 0, "huge.htm"}}));
    EXPECT_EQ(result.findings[1].message,
              "not checked: 2147483648 bytes, more than the 16777216 a page may have");
}

// The reader serves "/x" from the book's root; one note per page says that
// a browser opening the folder does not.
TEST(LinkCheck, LinksFromTheBooksRootResolveThereWithOneNoteAPage) {
    auto content = std::make_shared<MemoryContent>();
    content->add("license.html", "");
    content->add("library/os.html",
                 "<p>\n<a href=\"/license.html\">1</a> <a href=\"../license.html\">2</a>"
                 "<a href=\"/license.html#x\">3</a><a href=\"/lost.html\">4</a>");
    CheckInput input;
    input.content = content;
    input.startPage = "library/os.html";
    const auto findings = check::checkBook(input).findings;
    // Columns count from 1 and point at the first character of the attribute's value. The first
    // value follows the 9 characters of <a href=" and so starts at 10. The third link starts at
    // column 62 and its value at 71, the fourth at 93 and 102.
    EXPECT_EQ(places(findings), (std::vector<Place>{
                                    {"root-relative", "library/os.html", 2, 10, "/license.html"},
                                    {"missing-anchor", "library/os.html", 2, 71, "/license.html#x"},
                                    {"missing-file", "library/os.html", 2, 102, "/lost.html"},
                                }));
    EXPECT_EQ(findings[0].severity, Severity::note);
    // The count takes in the links that fail as well: /license.html, /license.html#x and
    // /lost.html make 3, while ../license.html is relative. The note sits at the first of them.
    EXPECT_EQ(findings[0].message.substr(0, 41), "3 links from the book's root, such as '/l");
    EXPECT_EQ(findings[2].message, "'/lost.html' (from the book's root) is not in the book");
}

TEST(LinkCheck, IgnoredCodesAreLeftOutAndNotCounted) {
    CheckInput input = fixtureInput();
    const check::CheckResult all = check::checkBook(input);
    // These three assertions keep the test from passing for nothing: were a count 0 here, the
    // comparisons below would hold without any code being ignored.
    ASSERT_GT(all.summary.unreferencedBytes, 0u);
    const auto count = [](const check::CheckResult& result, const std::string& code) {
        return std::count_if(result.findings.begin(), result.findings.end(),
                             [&](const Finding& f) { return f.code == code; });
    };
    ASSERT_GT(count(all, "missing-file"), 0);
    ASSERT_GT(count(all, "unreferenced-file"), 0);

    CheckOptions options;
    // One code is ignored through the options and the other through the input, and both lists must
    // take effect together.
    options.ignoredCodes = {"missing-file"};
    input.ignoredCodes = {"unreferenced-file"};
    const check::CheckResult some = check::checkBook(input, options);
    EXPECT_EQ(count(some, "missing-file"), 0);
    EXPECT_EQ(count(some, "unreferenced-file"), 0);
    // With the fixture this is 11 - 2 - 1 = 8 findings, and below 6 - 2 = 4 errors and 2 - 1 = 1
    // note.
    EXPECT_EQ(some.findings.size(),
              all.findings.size() - count(all, "missing-file") - count(all, "unreferenced-file"));
    EXPECT_EQ(some.summary.errors, all.summary.errors - count(all, "missing-file"));
    EXPECT_EQ(some.summary.notes, all.summary.notes - count(all, "unreferenced-file"));
    // Ignoring the code also clears the byte sum that belongs to it, 14 before.
    EXPECT_EQ(some.summary.unreferencedBytes, 0u);
}

TEST(LinkCheck, IgnoreFileListsCodesAndRefusesUnknownOnes) {
    TempFolder folder;
    EXPECT_EQ(check::ignoreFileOf("/books/a.qbj"), "/books/a.qbj.check-ignore");
    // A file that does not exist is no failure but an empty list, so a project without one needs
    // no special case.
    const auto missing = check::readIgnoreFile(folder / "none.check-ignore");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->empty());

    // The text mixes what the format allows: a comment line, a CRLF ending, two codes parted by a
    // comma, a blank line, leading spaces and a comment after a code. The codes come back in file
    // order.
    const auto listed = check::readIgnoreFile(
        folder.write("a.check-ignore",
                     "# served by the site only\r\nmissing-anchor, root-relative\n"
                     "\n  unreachable-page # for now\n"));
    ASSERT_TRUE(listed) << listed.reason();
    EXPECT_EQ(*listed,
              (std::vector<std::string>{"missing-anchor", "root-relative", "unreachable-page"}));

    const std::string bad = folder.write("b.check-ignore", "missing-file\nmissing-files\n");
    const auto refused = check::readIgnoreFile(bad);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.reason(), bad + ":2: no finding has the code 'missing-files'");
}

}  // namespace
