#pragma once
// The default UI backend for programs without a GUI: messages go to stderr as
// "Caption: text" and are answered with the default button; dialogs choose
// nothing; the progress window is a bar on a terminal and silent otherwise.

#include "platform/ui.h"

namespace platform {

class QB_PLATFORM_API ConsoleUiBackend : public UiBackend {
public:
    MessageAnswer messageBox(const MessageRequest& request) override;
    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;
    std::optional<std::string> browseFolder(const FolderDialogRequest& request) override;
    bool shellStart(const ShellStartRequest& request) override;
    bool shellCopy(const ShellCopyRequest& request) override;
    std::unique_ptr<ProgressWindow> createProgressWindow(
        const ProgressWindowRequest& request) override;
    WindowHandle activeWindow() override;
};

// The answer a message box gives when nobody can be asked: OK for OK boxes,
// otherwise the cautious answer (Cancel, or No for Yes/No).
QB_PLATFORM_API MessageAnswer defaultAnswer(MessageButtons buttons);

// True when stderr is a terminal, where a progress bar may redraw its line.
QB_PLATFORM_API bool stderrIsTerminal();

}  // namespace platform
