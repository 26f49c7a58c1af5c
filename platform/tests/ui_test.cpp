/*
 * Exercises the replaceable UI backend: how one is installed, what the recording TestUiBackend
 * returns and notes down, and how ConsoleUiBackend behaves without a person to answer. Scripted
 * answers are queued before the call that uses them; with nothing queued, a message gets its
 * default answer and a dialog chooses nothing. The calls are then read back in order through
 * calls() and messages(). The copy tests work on real files in a temporary folder, and both
 * backends are run against them.
 */
#include "platform/ui.h"
#include "platform/file_io.h"
#include "platform/ui_console.h"
#include "platform/ui_test.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using namespace platform;
using Kind = RecordedUiCall::Kind;

TEST(UiHooksTest, ScopedBackendsNestAndNullRestoresTheConsole) {
    TestUiBackend outer;
    TestUiBackend inner;
    {
        ScopedUiBackend first(outer);
        {
            ScopedUiBackend second(inner);
            EXPECT_EQ(&ui(), &inner);
        }
        // Leaving the inner scope brings back the backend that was installed before it, not the
        // console.
        EXPECT_EQ(&ui(), &outer);
    }
    EXPECT_NE(dynamic_cast<ConsoleUiBackend*>(&ui()), nullptr);

    installUiBackend(&outer);
    EXPECT_EQ(&ui(), &outer);
    // The backend is a local of this test, so it has to be uninstalled before it goes out of
    // scope.
    installUiBackend(nullptr);
    EXPECT_NE(dynamic_cast<ConsoleUiBackend*>(&ui()), nullptr);
}

// The default is the button that declines where there is one; Ok alone has no such button.
TEST(UiHooksTest, DefaultAnswersAreTheCautiousOnes) {
    EXPECT_EQ(defaultAnswer(MessageButtons::Ok), MessageAnswer::Ok);
    EXPECT_EQ(defaultAnswer(MessageButtons::OkCancel), MessageAnswer::Cancel);
    EXPECT_EQ(defaultAnswer(MessageButtons::YesNo), MessageAnswer::No);
    EXPECT_EQ(defaultAnswer(MessageButtons::YesNoCancel), MessageAnswer::Cancel);
}

TEST(TestUiBackendTest, RecordsMessagesAndAnswersFromTheScript) {
    TestUiBackend backend;
    ScopedUiBackend scope(backend);
    backend.answerNext(MessageAnswer::Yes);
    // Its address serves as the owner and is compared with the recorded one below.
    int owner = 0;
    EXPECT_EQ(
        showMessage(&owner, "替换吗?", "Quillbind", MessageButtons::YesNo, MessageIcon::Question),
        MessageAnswer::Yes);
    // The one scripted answer is used up, so this message and the next get the defaults, No and
    // Ok.
    EXPECT_EQ(showMessage(nullptr, "again?", "Quillbind", MessageButtons::YesNo),
              MessageAnswer::No);
    EXPECT_EQ(showMessage(nullptr, "done", "Error"), MessageAnswer::Ok);

    ASSERT_EQ(backend.calls().size(), 3u);
    const RecordedUiCall& first = backend.calls().front();
    EXPECT_EQ(first.kind, Kind::Message);
    EXPECT_EQ(first.owner, &owner);
    EXPECT_EQ(first.caption, "Quillbind");
    EXPECT_EQ(first.buttons, MessageButtons::YesNo);
    EXPECT_EQ(first.icon, MessageIcon::Question);
    EXPECT_EQ(backend.messages(), (std::vector<std::string>{"替换吗?", "again?", "done"}));
}

TEST(TestUiBackendTest, DialogsChooseFromTheirQueues) {
    TestUiBackend backend;
    backend.chooseFileNext("/src/index.htm");
    // Opening and saving draw from one queue: the open takes the path, the save takes this queued
    // nullopt, and the next open finds the queue empty. Folders have their own queue.
    backend.chooseFileNext(std::nullopt);
    backend.chooseFolderNext("/out");
    FileDialogRequest fileRequest;
    fileRequest.title = "Open";
    fileRequest.filter = "HTML (*.htm)|*.htm";

    EXPECT_EQ(backend.openFile(fileRequest), "/src/index.htm");
    EXPECT_EQ(backend.saveFile(fileRequest), std::nullopt);
    EXPECT_EQ(backend.openFile(fileRequest), std::nullopt) << "an empty queue chooses nothing";
    EXPECT_EQ(backend.browseFolder({nullptr, "Folder", "Choose", ""}), "/out");
    EXPECT_EQ(backend.browseFolder({}), std::nullopt);

    EXPECT_EQ(backend.calls(Kind::OpenFile).size(), 2u);
    EXPECT_EQ(backend.calls(Kind::SaveFile).front().filter, "HTML (*.htm)|*.htm");
    EXPECT_EQ(backend.calls(Kind::BrowseFolder).front().caption, "Choose");
}

TEST(TestUiBackendTest, ProgressWindowsRecordTheirLifeAndCanBeCanceled) {
    TestUiBackend backend;
    int canceled = 0;
    std::vector<int> hookedSteps;
    // The hook runs inside step() with the step's number, counted from 1, so the cancel at 2
    // arrives while the window is still up.
    backend.onProgressStep([&](int step) {
        hookedSteps.push_back(step);
        if (step == 2) backend.pressCancel();
    });
    ProgressWindowRequest request;
    request.caption = "Compiling";
    request.onCancel = [&] { ++canceled; };
    {
        std::unique_ptr<ProgressWindow> window = backend.createProgressWindow(request);
        window->setRange(3);
        window->step("/src/a.htm");
        window->step("/src/b.htm");
    }
    backend.pressCancel();  // no window is up any more

    EXPECT_EQ(canceled, 1);
    EXPECT_EQ(hookedSteps, (std::vector<int>{1, 2}));
    std::vector<Kind> kinds;
    for (const RecordedUiCall& call : backend.calls()) kinds.push_back(call.kind);
    // The cancel is not among the records, and the destroy entry comes from the window's
    // destruction at the end of the block.
    EXPECT_EQ(kinds,
              (std::vector<Kind>{Kind::ProgressCreate, Kind::ProgressRange, Kind::ProgressStep,
                                 Kind::ProgressStep, Kind::ProgressDestroy}));
    EXPECT_EQ(backend.calls(Kind::ProgressRange).front().number, 3);
    EXPECT_EQ(backend.calls(Kind::ProgressStep).back().text, "/src/b.htm");
}

TEST(TestUiBackendTest, PressCancelReachesTheNewestLiveWindow) {
    TestUiBackend backend;
    std::string canceled;
    ProgressWindowRequest first;
    first.onCancel = [&] { canceled += "first "; };
    ProgressWindowRequest second;
    second.onCancel = [&] { canceled += "second "; };
    auto outer = backend.createProgressWindow(first);
    auto inner = backend.createProgressWindow(second);
    // The first cancel goes to inner; once that is destroyed, the next one reaches outer, which
    // gives "second first ".
    backend.pressCancel();
    inner.reset();
    backend.pressCancel();
    EXPECT_EQ(canceled, "second first ");
}

// gtest builds a new fixture for each test, so the folder, the source file and the recorded calls
// start fresh.
class ShellCopyTest : public testing::Test {
protected:
    ShellCopyTest() {
        // write() does not create folders, so dest must exist before a test writes dest/logo.gif.
        std::filesystem::create_directory(folder / "dest");
        source = folder.write("logo.gif", "new picture");
    }

    ShellCopyRequest request() const { return {nullptr, source, folder / "dest"}; }
    platform::Expected<std::string> copied() const {
        // A missing file comes back as a failed Expected, so copied() also tells whether a copy
        // exists.
        return readFileBytes(folder / "dest/logo.gif");
    }

    TempFolder folder;
    std::string source;
    TestUiBackend backend;
};

TEST_F(ShellCopyTest, CopiesIntoTheFolder) {
    EXPECT_TRUE(backend.shellCopy(request()));
    EXPECT_EQ(copied(), "new picture");
    const RecordedUiCall call = backend.calls().front();
    EXPECT_EQ(call.kind, Kind::ShellCopy);
    EXPECT_EQ(call.text, source);
    EXPECT_EQ(call.caption, folder / "dest");
    EXPECT_TRUE(backend.messages().empty());
}

TEST_F(ShellCopyTest, AsksBeforeReplacingAFile) {
    folder.write("dest/logo.gif", "old picture");
    backend.answerNext(MessageAnswer::No);
    EXPECT_FALSE(backend.shellCopy(request()));
    EXPECT_EQ(copied(), "old picture");

    backend.answerNext(MessageAnswer::Yes);
    EXPECT_TRUE(backend.shellCopy(request()));
    EXPECT_EQ(copied(), "new picture");

    const auto questions = backend.calls(Kind::Message);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].buttons, MessageButtons::YesNo);
    EXPECT_NE(questions[0].text.find("logo.gif"), std::string::npos);
}

TEST_F(ShellCopyTest, FailuresCopyNothing) {
    backend.setShellCopySucceeds(false);
    EXPECT_FALSE(backend.shellCopy(request()));
    EXPECT_FALSE(copied());

    backend.setShellCopySucceeds(true);
    ShellCopyRequest missingSource = request();
    // Both bad requests start from a good one and change one field, so each failure has a single
    // cause.
    missingSource.source = folder / "missing.gif";
    EXPECT_FALSE(backend.shellCopy(missingSource));
    ShellCopyRequest missingFolder = request();
    missingFolder.destinationFolder = folder / "nowhere";
    EXPECT_FALSE(backend.shellCopy(missingFolder));
    EXPECT_EQ(readFileBytes(source), "new picture");
    EXPECT_EQ(backend.messages().size(), 2u) << "each failure is reported";
}

TEST_F(ShellCopyTest, AFileAlreadyInPlaceCountsAsCopied) {
    ShellCopyRequest ontoItself = request();
    // The target is now the source file itself; opening it for writing first would empty it before
    // it could be read.
    ontoItself.destinationFolder = folder.path();
    EXPECT_TRUE(backend.shellCopy(ontoItself));
    EXPECT_EQ(readFileBytes(source), "new picture");
    EXPECT_TRUE(backend.messages().empty()) << "nothing to ask or report";
}

TEST_F(ShellCopyTest, TheConsoleDeclinesToReplaceAFile) {
    folder.write("dest/logo.gif", "old picture");
    ConsoleUiBackend console;
    testing::internal::CaptureStderr();
    // Nobody can answer here, so the replace question gets its default, No, and the copy returns
    // false.
    const bool replaced = console.shellCopy(request());
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(replaced);
    EXPECT_EQ(copied(), "old picture");
    EXPECT_NE(printed.find("Confirm File Replace: "), std::string::npos) << printed;

    std::filesystem::remove(folder / "dest/logo.gif");
    EXPECT_TRUE(console.shellCopy(request()));
    EXPECT_EQ(copied(), "new picture");
}

TEST(ConsoleUiBackendTest, MessagesGoToStderrWithTheDefaultAnswer) {
    ConsoleUiBackend console;
    testing::internal::CaptureStderr();
    const MessageAnswer answer = console.messageBox({nullptr, "Output Folder is invalid!", "Error",
                                                     MessageButtons::OkCancel, MessageIcon::None});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Output Folder is invalid!\n");
    EXPECT_EQ(answer, MessageAnswer::Cancel);
    EXPECT_EQ(console.openFile({}), std::nullopt);
    EXPECT_EQ(console.browseFolder({}), std::nullopt);
}

TEST(ConsoleUiBackendTest, TheProgressBarIsSilentOffATerminal) {
    ConsoleUiBackend console;
    testing::internal::CaptureStderr();  // stderr becomes a file
    {
        auto window = console.createProgressWindow({});
        window->setRange(2);
        window->step("/src/a.htm");
        window->step("/src/b.htm");
    }
    // Reading after the window is gone includes anything its destructor might print.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Polls because a started program runs on its own: up to 200 waits of 10 ms, about 2 seconds. The
// last check also catches a file that appears during the final wait.
bool waitForFile(const std::string& path) {
    for (int i = 0; i < 200 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(path);
}

TEST(ConsoleUiBackendTest, ProgramsGetTheirArgumentsWithoutAShell) {
    TempFolder folder;
    // A shell would split this name and run the second command.
    const std::string oddName = folder / "a b; touch hacked";
    ConsoleUiBackend console;
    EXPECT_TRUE(console.shellStart({nullptr, ShellStartKind::Program, "touch", {oddName}}));
    EXPECT_TRUE(waitForFile(oddName));
    // Run through a shell, the second command would create this file in the working directory, and
    // the split at the space would leave a file named a in the folder.
    EXPECT_FALSE(std::filesystem::exists("hacked"));
    EXPECT_FALSE(std::filesystem::exists(folder / "a"));

    // A program that cannot be started has to show in the return value, not just in a child
    // process.
    EXPECT_FALSE(
        console.shellStart({nullptr, ShellStartKind::Program, folder / "no-such-program", {}}));
    EXPECT_FALSE(console.shellStart({nullptr, ShellStartKind::Document, "", {}}));
}

}  // namespace
