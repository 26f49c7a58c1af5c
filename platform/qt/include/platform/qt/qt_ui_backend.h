#pragma once
// The Qt backend of the UI hooks: real message boxes, file and folder dialogs,
// the progress window, and the desktop's handlers for shell starts. Window
// handles are QWidget pointers. Needs a QApplication; install it with
// platform::installUiBackend or platform::ScopedUiBackend once one exists.

#include "platform/qt/export.h"
#include "platform/ui.h"

namespace platform {

class QB_PLATFORM_QT_API QtUiBackend final : public UiBackend {
public:
    MessageAnswer messageBox(const MessageRequest& request) override;
    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;
    std::optional<std::string> browseFolder(const FolderDialogRequest& request) override;
    // Documents and folders open with the desktop's default handler; programs
    // start detached with their arguments passed as a list, never through a
    // shell.
    bool shellStart(const ShellStartRequest& request) override;
    // Copies one file into a folder, asking (Yes/No) before it replaces a
    // file of the same name there. A declined question copies nothing and
    // counts as failure, so callers keep their field unchanged.
    bool shellCopy(const ShellCopyRequest& request) override;
    std::unique_ptr<ProgressWindow> createProgressWindow(
        const ProgressWindowRequest& request) override;
    WindowHandle activeWindow() override;
};

}  // namespace platform
