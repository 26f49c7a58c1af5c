#pragma once
// The test backend: records every call so a test can assert the exact text
// and caption, and answers from a script. Unscripted questions get the
// console's default answer; unscripted dialogs choose nothing.

#include "platform/ui.h"

#include <deque>
#include <string>
#include <vector>

namespace platform {

struct RecordedUiCall {
    enum class Kind {
        Message,
        OpenFile,
        SaveFile,
        BrowseFolder,
        ShellStart,
        ShellCopy,
        ProgressCreate,
        ProgressRange,
        ProgressStep,
        ProgressDestroy
    };
    Kind kind;
    WindowHandle owner = nullptr;
    std::string text{};     // message text, dialog title, path, progress heading or step text
    std::string caption{};  // message caption, folder prompt, copy destination, progress caption
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    std::string filter{};                  // file dialogs
    std::vector<std::string> arguments{};  // shell start
    int number = 0;                        // progress range, shell start kind
    std::string details{};                 // message details
    std::string folder{};                  // file dialogs: the initial folder
};

class TestProgressWindow;

class TestUiBackend : public UiBackend {
public:
    // Script: answers are consumed in order by the calls of their kind.
    void answerNext(MessageAnswer answer) { answers_.push_back(answer); }
    void chooseFileNext(std::optional<std::string> path) { files_.push_back(std::move(path)); }
    void chooseFolderNext(std::optional<std::string> path) { folders_.push_back(std::move(path)); }
    void setShellCopySucceeds(bool succeeds) { copySucceeds_ = succeeds; }
    void setShellStartSucceeds(bool succeeds) { startSucceeds_ = succeeds; }
    void setActiveWindow(WindowHandle window) { activeWindow_ = window; }
    // Called from inside every progress step (e.g. to press Cancel).
    void onProgressStep(std::function<void(int stepNumber)> hook) { stepHook_ = std::move(hook); }
    // Presses Cancel on the most recently created progress window still up:
    // calls the onCancel of its request. Does nothing when none is up.
    void pressCancel();

    const std::vector<RecordedUiCall>& calls() const { return calls_; }
    std::vector<RecordedUiCall> calls(RecordedUiCall::Kind kind) const;
    // Texts of the message boxes shown, in order.
    std::vector<std::string> messages() const;
    void clear() { calls_.clear(); }

    MessageAnswer messageBox(const MessageRequest& request) override;
    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;
    std::optional<std::string> browseFolder(const FolderDialogRequest& request) override;
    bool shellStart(const ShellStartRequest& request) override;
    bool shellCopy(const ShellCopyRequest& request) override;
    std::unique_ptr<ProgressWindow> createProgressWindow(
        const ProgressWindowRequest& request) override;
    WindowHandle activeWindow() override { return activeWindow_; }

    void record(RecordedUiCall call) { calls_.push_back(std::move(call)); }

private:
    friend class TestProgressWindow;

    std::optional<std::string> nextFile(RecordedUiCall::Kind kind,
                                        const FileDialogRequest& request);

    std::vector<RecordedUiCall> calls_;
    std::deque<MessageAnswer> answers_;
    std::deque<std::optional<std::string>> files_;
    std::deque<std::optional<std::string>> folders_;
    bool copySucceeds_ = true;
    bool startSucceeds_ = true;
    WindowHandle activeWindow_ = nullptr;
    std::function<void(int)> stepHook_;
    std::vector<TestProgressWindow*> liveProgressWindows_;
};

}  // namespace platform
