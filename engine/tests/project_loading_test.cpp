// LoadProject: what it accepts and what it refuses, silently.
#include "engine_test_support.h"

#include <sys/stat.h>

namespace enginetest {
namespace {

// These tests hand `LoadProject` unusable inputs and check that each returns -1 without any user
// interface call, then check that a failed load leaves an earlier successful one in force. The
// project files are written under `work`, and one engine object serves a whole test, so its state
// carries over from one load to the next.
class ProjectLoadingTest : public EngineTest {};

TEST_F(ProjectLoadingTest, UnusableFilesFailWithoutAMessage) {
    std::string binary;
    // The factor 131 is odd, so 256 successive values of `i` give each byte value once. The 512
    // bytes start 7, 138, 13 and include zeros and bytes above 127.
    for (int i = 0; i < 512; ++i) binary += static_cast<char>((i * 131 + 7) & 0xFF);
    // Refused before the parser, which would take quadratic time over it.
    std::string crowded = "<project><config><title";
    for (int i = 0; i < 20000; ++i) crowded += " a" + std::to_string(i) + "=\"\"";
    crowded += ">x</title></config></project>";
    // The entry with the embedded zero byte passes its length explicitly, because building the
    // string from a bare character pointer would stop at that byte.
    const std::pair<const char*, std::string> files[] = {
        {"empty.qbj", ""},
        {"binary.qbj", binary},
        {"text.qbj", "This is not a project.\n"},
        {"broken.qbj", "<project><config><title>x</config></project>"},
        {"noconfig.qbj", "<?xml version=\"1.0\"?>\r\n<project><toc/></project>"},
        {"nul.qbj", std::string("<project>\0<config/></project>", 30)},
        {"crowded.qbj", crowded},
    };
    EngineRef core;
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        EXPECT_EQ(core->LoadProject(work.write(name, bytes).c_str()), -1);
    }
    EXPECT_EQ(core->LoadProject(nullptr), -1);
    EXPECT_EQ(core->LoadProject(""), -1);
    EXPECT_EQ(core->LoadProject((work / "missing.qbj").c_str()), -1);
    EXPECT_EQ(core->LoadProject(source().c_str()), -1);  // a folder
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
    ASSERT_EQ(mkfifo((work / "pipe.qbj").c_str(), 0644), 0);
    EXPECT_EQ(core->LoadProject((work / "pipe.qbj").c_str()), -1);  // refused without waiting
    EXPECT_TRUE(ui.calls().empty());
}

TEST_F(ProjectLoadingTest, RootNameDoesNotMatterAndAFailedLoadKeepsTheSettings) {
    work.write("src/index.htm", "<html></html>");
    EngineRef core;
    core->SetParentWindow(parentWindow);
    std::string renamed = baseProject().xml();
    // Both tags must change together, or the document would no longer be well formed. The second
    // character tells the closing tag from the opening one.
    for (const char* tag : {"<project>", "</project>"}) {
        const std::string replacement = tag[1] == '/' ? "</book>" : "<book>";
        renamed.replace(renamed.find(tag), std::string_view(tag).size(), replacement);
    }
    ASSERT_EQ(core->LoadProject(work.write("renamed.qbj", renamed).c_str()), 0);
    EXPECT_EQ(core->LoadProject(work.write("broken.qbj", "<project>").c_str()), -1);
    // The compile comes after the failed load, so success and the finished book show that the
    // settings of renamed.qbj survived.
    EXPECT_EQ(core->Compile(&sink), 0);
    EXPECT_TRUE(fs::exists(output("book.ebk")));
}

}  // namespace
}  // namespace enginetest
