// Compile without a sink: the engine's own progress window.
#include "engine_test_support.h"

#include "progress_dialog.h"

namespace enginetest {
namespace {

using Kind = platform::RecordedUiCall::Kind;

// These tests run the engine without a caller's sink, or build the progress dialog directly, and
// check the user interface calls that `ui` records. The compiling tests write source files through
// `work`, call `compile` with a null sink and then compare the order, text and owner of the
// recorded calls. The last two tests skip compilation and drive the dialog through its sink
// interface, where the reference count decides when the window goes away.
class ProgressDialogTest : public EngineTest {
protected:
    std::vector<Kind> kinds() const {
        std::vector<Kind> result;
        for (const auto& call : ui.calls()) result.push_back(call.kind);
        return result;
    }
};

TEST_F(ProgressDialogTest, ShowsEveryFileAndGoesAwayAfterwards) {
    for (int i = 0; i < 50; ++i) work.write("src/page" + std::to_string(i) + ".htm", "page");
    ASSERT_EQ(compile(baseProject(), nullptr), 0);

    const auto& calls = ui.calls();
    // One create, one range, 50 steps and one destroy make 53, so a single extra message or
    // repeated step fails here. The assertion also guards the indexing below.
    ASSERT_EQ(calls.size(), 53u);
    EXPECT_EQ(calls.front().kind, Kind::ProgressCreate);
    EXPECT_EQ(calls.front().caption, "EBook Creation Process");
    EXPECT_EQ(calls.front().text, "Click Cancel to stop EBook Creation.");
    EXPECT_EQ(calls.front().owner, parentWindow);
    EXPECT_EQ(calls[1].kind, Kind::ProgressRange);
    EXPECT_EQ(calls[1].number, 50);
    const auto steps = ui.calls(Kind::ProgressStep);
    ASSERT_EQ(steps.size(), 50u);
    for (const auto& step : steps) EXPECT_TRUE(step.text.starts_with(source("page"))) << step.text;
    EXPECT_EQ(calls.back().kind, Kind::ProgressDestroy);
}

TEST_F(ProgressDialogTest, FailureIsShownWhileTheDialogIsUp) {
    ProjectBuilder project = baseProject();
    // A single blank is enough to make the source directory invalid. The run fails before any
    // range or step is recorded, which is why the expected list holds only three calls.
    project.set("ebook_directory", " ");
    EXPECT_EQ(compile(project, nullptr), -1);
    EXPECT_EQ(kinds(),
              (std::vector<Kind>{Kind::ProgressCreate, Kind::Message, Kind::ProgressDestroy}));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"eBook Source Directory is invalid!"});
}

TEST_F(ProgressDialogTest, CancelButtonStopsTheCompilation) {
    for (int i = 0; i < 5; ++i) work.write("src/page" + std::to_string(i) + ".htm", "page");
    // Pressing Cancel inside the third step means that step is already recorded. The remaining two
    // of the five files must add none, so the count stays at 3.
    ui.onProgressStep([&](int step) {
        if (step == 3) ui.pressCancel();
    });
    EXPECT_EQ(compile(baseProject(), nullptr), -1);
    EXPECT_EQ(ui.calls(Kind::ProgressStep).size(), 3u);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Compiling is canceled by user."});
    EXPECT_EQ(ui.calls().back().kind, Kind::ProgressDestroy);
    EXPECT_FALSE(fs::exists(output("book.ebk")));
}

TEST_F(ProgressDialogTest, MessageSlotShowsAnErrorOwnedByTheDialog) {
    const platform::ComPtr<IQBProgressSink> dialog(
        new engine::ProgressDialog(parentWindow, nullptr));
    dialog->Message("Something to say");
    const auto messages = ui.calls(Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Something to say");
    EXPECT_EQ(messages[0].caption, "Error");
    EXPECT_EQ(messages[0].icon, platform::MessageIcon::Information);
    // The owner must be a real window other than the parent, which leaves the dialog's own window.
    EXPECT_NE(messages[0].owner, nullptr);
    EXPECT_NE(messages[0].owner, parentWindow);
}

TEST_F(ProgressDialogTest, CountsReferencesAndClosesWithTheLastOne) {
    IQBProgressSink* dialog = new engine::ProgressDialog(parentWindow, nullptr);
    // The first `AddRef` returns 1, so a new dialog starts with a count of zero and does not own
    // itself.
    EXPECT_EQ(dialog->AddRef(), 1u);
    // Starting from a non-null pointer lets the check below prove that a refused query clears the
    // output.
    void* object = dialog;
    EXPECT_EQ(dialog->QueryInterface(IID_IQBCore, &object), platform::E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    // A successful query takes a second reference, so the first `Release` returns 1 and the window
    // must stay up until the next one.
    ASSERT_EQ(dialog->QueryInterface(IID_IQBProgressSink, &object), platform::S_OK);
    EXPECT_EQ(object, dialog);
    EXPECT_EQ(dialog->Release(), 1u);
    EXPECT_TRUE(ui.calls(Kind::ProgressDestroy).empty());
    EXPECT_EQ(dialog->Release(), 0u);
    EXPECT_EQ(ui.calls(Kind::ProgressDestroy).size(), 1u);
}

}  // namespace
}  // namespace enginetest
