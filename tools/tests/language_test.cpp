// qbc's own sentences follow the system language, Chinese or English; what
// the engine says and what scripts read stay as they are.

#include "qbc_run.h"

namespace {

class QbcLanguageTest : public QbcTest {
protected:
    // A project over an empty source folder: it loads, but the engine finds
    // nothing to compile.
    void writeEmptyProject() const {
        std::filesystem::create_directories(path("empty"));
        write("empty.qbj", "<project><config><ebook_directory>" + path("empty") +
                               "</ebook_directory><target_directory>" + path("out") +
                               "</target_directory><ebk_filename>empty</ebk_filename>"
                               "<self_executable>no</self_executable></config></project>");
    }
};

// One run of qbc and what it must give. Only the start of standard error is stored, because usage
// text of changing length may follow.
struct LanguageCase {
    std::string language;
    std::vector<std::string> args;
    int status;
    std::string err;  // the start of standard error
};

TEST_F(QbcLanguageTest, OwnSentencesFollowTheSystemLanguage) {
    writeEmptyProject();
    // The Chinese messages after "qbc build:" and "qbc new:" pass through printable(), so these
    // cases also show that it copies multi-byte characters instead of writing them as \xNN.
    const LanguageCase cases[] = {
        {"zh_CN.UTF-8", {}, 2, "用法：qbc VERB [ARGS...]\n"},
        {"C", {}, 2, "usage: qbc VERB [ARGS...]\n"},
        {"en_US.UTF-8", {}, 2, "usage: qbc VERB [ARGS...]\n"},
        {"zh_CN.UTF-8", {"build", "missing.qbj"}, 1, "qbc build: 无法载入项目 missing.qbj\n"},
        {"en_US.UTF-8",
         {"build", "missing.qbj"},
         1,
         "qbc build: cannot load project missing.qbj\n"},
        {"zh_CN.UTF-8", {"new", "--bogus"}, 2, "qbc new: 未知的选项 --bogus\n\n用法：qbc new "},
        {"C", {"new", "--bogus"}, 2, "qbc new: unknown option --bogus\n\nusage: qbc new "},
        // The engine's message keeps its words; qbc's verdict is translated.
        {"zh_CN.UTF-8",
         {"build", "empty.qbj"},
         1,
         "Information: No file need to be compiled.\nqbc build: 未生成电子书\n"},
        {"C",
         {"build", "empty.qbj"},
         1,
         "Information: No file need to be compiled.\nqbc build: no book was made\n"},
    };
    for (const LanguageCase& test : cases) {
        const QbcResult result = qbcIn(test.language, test.args);
        // All cases share the same assertions, so the language and arguments are added to tell
        // which one failed.
        const std::string shown = test.language + " qbc " + testing::PrintToString(test.args);
        EXPECT_EQ(result.status, test.status) << shown;
        // When qbc prints less than expected, substr returns what there is, and the comparison
        // fails with that text shown.
        EXPECT_EQ(result.err.substr(0, test.err.size()), test.err) << shown;
    }
}

TEST_F(QbcLanguageTest, HelpIsTranslatedAndListingsStayEnglish) {
    const QbcResult help = qbcIn("zh_CN.UTF-8", {"verify", "--help"});
    EXPECT_EQ(help.status, 0);
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix.
    EXPECT_EQ(help.out.rfind("用法：qbc verify BOOK [SOURCE_DIR]\n", 0), 0u) << help.out;

    std::filesystem::create_directories(path("pages"));
    write("pages/index.htm", "<title>Home</title>");
    // The project is made once, before either listing, so the two runs of show differ in language
    // alone.
    ASSERT_EQ(qbc({"new", "book.qbj", "--source", "pages"}).status, 0);
    const QbcResult english = qbc({"show", "book.qbj"});
    const QbcResult chinese = qbcIn("zh_CN.UTF-8", {"show", "book.qbj"});
    EXPECT_EQ(chinese.status, 0) << chinese.err;
    // Equal listings alone would also pass if both were empty or both translated; this pins the
    // English wording.
    EXPECT_NE(chinese.out.find("toc: (empty)\n"), std::string::npos) << chinese.out;
    EXPECT_EQ(chinese.out, english.out);
}

}  // namespace
