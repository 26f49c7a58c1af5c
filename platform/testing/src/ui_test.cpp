#include "platform/ui_test.h"

#include "platform/shell_copy.h"
#include "platform/ui_console.h"

#include <algorithm>
#include <iterator>

namespace platform {

// Records its life and steps into the backend that made it; the backend must
// outlive it.
class TestProgressWindow : public ProgressWindow {
public:
    TestProgressWindow(TestUiBackend& backend, std::function<void()> onCancel)
        : backend_(backend), onCancel_(std::move(onCancel)) {
        backend_.liveProgressWindows_.push_back(this);
    }

    ~TestProgressWindow() override {
        auto& live = backend_.liveProgressWindows_;
        // Windows may be destroyed in any order, so this one is found by address; the last entry
        // stays the newest window still up, which pressCancel() relies on.
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
        backend_.record({RecordedUiCall::Kind::ProgressDestroy});
    }

    void setRange(int count) override {
        RecordedUiCall call{RecordedUiCall::Kind::ProgressRange};
        call.number = count;
        backend_.record(std::move(call));
    }

    void step(const std::string& text) override {
        RecordedUiCall call{RecordedUiCall::Kind::ProgressStep};
        call.text = text;
        // Steps are numbered from 1, and the hook below gets the same number as the record.
        call.number = ++steps_;
        backend_.record(std::move(call));
        // Runs after the step is recorded, so a hook that presses Cancel or reads calls() already
        // finds this step there.
        if (backend_.stepHook_) backend_.stepHook_(steps_);
    }

    // The window's own address serves as a handle that is not null and differs between live
    // windows, so a test can recognise it as the owner of a later call.
    WindowHandle handle() const override { return const_cast<TestProgressWindow*>(this); }

    void pressCancel() const {
        if (onCancel_) onCancel_();
    }

private:
    TestUiBackend& backend_;
    std::function<void()> onCancel_;
    int steps_ = 0;
};

std::vector<RecordedUiCall> TestUiBackend::calls(RecordedUiCall::Kind kind) const {
    std::vector<RecordedUiCall> matching;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(matching),
                 [kind](const RecordedUiCall& call) { return call.kind == kind; });
    return matching;
}

std::vector<std::string> TestUiBackend::messages() const {
    std::vector<std::string> texts;
    for (const RecordedUiCall& call : calls(RecordedUiCall::Kind::Message))
        texts.push_back(call.text);
    return texts;
}

void TestUiBackend::pressCancel() {
    if (!liveProgressWindows_.empty()) liveProgressWindows_.back()->pressCancel();
}

MessageAnswer TestUiBackend::messageBox(const MessageRequest& request) {
    RecordedUiCall call{RecordedUiCall::Kind::Message, request.owner, request.text,
                        request.caption};
    call.buttons = request.buttons;
    call.icon = request.icon;
    call.details = request.details;
    record(std::move(call));
    // An unscripted YesNo box is thus answered No, and a test that needs Yes must queue it
    // beforehand.
    if (answers_.empty()) return defaultAnswer(request.buttons);
    const MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<std::string> TestUiBackend::nextFile(RecordedUiCall::Kind kind,
                                                   const FileDialogRequest& request) {
    RecordedUiCall call{kind, request.owner, request.title};
    call.filter = request.filter;
    call.folder = request.initialFolder;
    record(std::move(call));
    if (files_.empty()) return std::nullopt;
    std::optional<std::string> chosen = std::move(files_.front());
    files_.pop_front();
    return chosen;
}

std::optional<std::string> TestUiBackend::openFile(const FileDialogRequest& request) {
    return nextFile(RecordedUiCall::Kind::OpenFile, request);
}

std::optional<std::string> TestUiBackend::saveFile(const FileDialogRequest& request) {
    return nextFile(RecordedUiCall::Kind::SaveFile, request);
}

std::optional<std::string> TestUiBackend::browseFolder(const FolderDialogRequest& request) {
    record({RecordedUiCall::Kind::BrowseFolder, request.owner, request.title, request.prompt});
    if (folders_.empty()) return std::nullopt;
    std::optional<std::string> chosen = std::move(folders_.front());
    folders_.pop_front();
    return chosen;
}

bool TestUiBackend::shellStart(const ShellStartRequest& request) {
    RecordedUiCall call{RecordedUiCall::Kind::ShellStart, request.owner, request.path};
    call.arguments = request.arguments;
    call.number = static_cast<int>(request.kind);
    record(std::move(call));
    return startSucceeds_;
}

bool TestUiBackend::shellCopy(const ShellCopyRequest& request) {
    RecordedUiCall call{RecordedUiCall::Kind::ShellCopy, request.owner, request.source,
                        request.destinationFolder};
    record(std::move(call));
    // Success here means a real copy on disk, whose questions and errors come back to
    // messageBox(): they are recorded after the ShellCopy entry and use up scripted answers. With
    // copySucceeds_ false no file is touched and no box appears.
    return copySucceeds_ && copyFileIntoFolder(*this, request);
}

std::unique_ptr<ProgressWindow> TestUiBackend::createProgressWindow(
    const ProgressWindowRequest& request) {
    record({RecordedUiCall::Kind::ProgressCreate, request.owner, request.heading, request.caption});
    return std::make_unique<TestProgressWindow>(*this, request.onCancel);
}

}  // namespace platform
