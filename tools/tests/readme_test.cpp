// The README's qbc examples, run as written on a fresh folder: every line
// succeeds and the book they build holds the author's pages.

#include "qbc_run.h"

#include <sstream>

namespace {

// The lines of the shell block that follows the README heading `heading`.
std::vector<std::string> exampleLines(const std::string& readme, const std::string& heading) {
    // A missing heading makes the second search start at npos, which finds nothing, so a block
    // under another heading is not taken for an absent section.
    const std::size_t section = readme.find(heading);
    const std::size_t open = readme.find("```sh\n", section);
    const std::size_t close = readme.find("```", open + 6);
    // The opening fence needs its own test: when it is missing, npos + 6 wraps round to 5 and the
    // last search may still find a fence from there.
    if (section == std::string::npos || open == std::string::npos || close == std::string::npos) {
        return {};
    }
    std::vector<std::string> lines;
    std::istringstream block(readme.substr(open + 6, close - open - 6));
    for (std::string line; std::getline(block, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

class ReadmeTest : public QbcTest {};

TEST_F(ReadmeTest, QbcExamplesRunAsWritten) {
    const std::vector<std::string> lines =
        exampleLines(read(std::string(QB_SOURCE_DIR) + "/README.md"), "## Using `qbc`");
    ASSERT_FALSE(lines.empty()) << "the README has no qbc examples";
    std::filesystem::copy(std::string(QB_SOURCE_DIR) + "/examples/sample/book", path("mybook"),
                          std::filesystem::copy_options::recursive);

    // Each line gets a shell of its own: files carry over to the next line, a changed directory or
    // variable does not. A failed line does not end the loop, so one run reports every line that
    // fails.
    for (const std::string& line : lines) {
        const QbcResult result = shell(line);
        EXPECT_EQ(result.status, 0) << line << "\n" << result.err;
    }
    EXPECT_EQ(read(path("extracted/index.htm")), read(path("mybook/index.htm")));
}

TEST_F(ReadmeTest, NewWithOnlyTheSourceBuilds) {
    std::filesystem::copy(std::string(QB_SOURCE_DIR) + "/examples/sample/book", path("mybook"),
                          std::filesystem::copy_options::recursive);
    // The second and third commands need the file the one before them wrote, so the first failure
    // ends the test.
    for (const char* line : {"qbc new book.qbj --source ~/mybook", "qbc build book.qbj",
                             "qbc verify book.ebk ~/mybook"}) {
        const QbcResult result = shell(line);
        ASSERT_EQ(result.status, 0) << line << "\n" << result.err;
    }
}

}  // namespace
