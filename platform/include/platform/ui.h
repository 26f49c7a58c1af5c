#pragma once
// The UI hooks: every user dialog of every room goes through this interface,
// so the engine and the project document can ask questions without a GUI
// toolkit. One backend serves the whole process; the console backend is the
// default, the Qt backend (platform/qt) and the test backend replace it.
//
// All texts are 8-bit strings in the locale's code page, passed unchanged.

#include "platform/com.h"
#include "platform/export.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Question, Warning, Error };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    WindowHandle owner = nullptr;
    std::string text;
    std::string caption;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    std::string details{};  // technical detail behind the sentence, shown on request
};

// Open and save dialogs. `filter` is "text|pattern|text|pattern…", e.g.
// "eBook Project File (*.qbj)|*.qbj|All Files (*.*)|*.*"; patterns may hold
// several globs separated by ';'.
struct FileDialogRequest {
    WindowHandle owner = nullptr;
    std::string title;
    std::string filter;
    std::string defaultExtension;  // without the dot, appended when the name has none
    std::string initialFolder;
    std::string fileName;         // proposed name
    bool overwritePrompt = true;  // save dialogs: ask before replacing a file
};

struct FolderDialogRequest {
    WindowHandle owner = nullptr;
    std::string title;
    std::string prompt;
    std::string initialFolder;
};

enum class ShellStartKind { Document, Folder, Program };

struct ShellStartRequest {
    WindowHandle owner = nullptr;
    ShellStartKind kind = ShellStartKind::Document;
    std::string path;  // document (a file, or an http/https/mailto address), folder, or program
    std::vector<std::string> arguments;  // programs only
};

// Shell file copy: copies `source` into `destinationFolder`, asking before it
// replaces a file of the same name there.
struct ShellCopyRequest {
    WindowHandle owner = nullptr;
    std::string source;
    std::string destinationFolder;
};

// Texts and callbacks of a progress window.
struct ProgressWindowRequest {
    WindowHandle owner = nullptr;
    std::string caption;
    std::string heading;             // bold line in the white band
    std::string label;               // e.g. "Processing:"
    std::string cancelText;          // button text
    std::function<void()> onCancel;  // called when the user presses Cancel
};

class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    virtual void setRange(int count) = 0;
    // Shows `text` beside the label and advances by one; lets the window
    // process pending events so its Cancel button works.
    virtual void step(const std::string& text) = 0;
    // The window to own message boxes shown while it is up.
    virtual WindowHandle handle() const = 0;
};

class UiBackend {
public:
    virtual ~UiBackend() = default;
    virtual MessageAnswer messageBox(const MessageRequest& request) = 0;
    virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> browseFolder(const FolderDialogRequest& request) = 0;
    virtual bool shellStart(const ShellStartRequest& request) = 0;
    virtual bool shellCopy(const ShellCopyRequest& request) = 0;
    virtual std::unique_ptr<ProgressWindow> createProgressWindow(
        const ProgressWindowRequest& request) = 0;
    // The window that currently has the user's attention, or null.
    virtual WindowHandle activeWindow() = 0;
};

// The process-wide backend. Installing null restores the console backend.
// The caller keeps ownership of an installed backend.
QB_PLATFORM_API UiBackend& ui();
QB_PLATFORM_API void installUiBackend(UiBackend* backend);

// Convenience for the common case.
QB_PLATFORM_API MessageAnswer showMessage(WindowHandle owner, const std::string& text,
                                          const std::string& caption,
                                          MessageButtons buttons = MessageButtons::Ok,
                                          MessageIcon icon = MessageIcon::None);

// Installs a backend for the lifetime of the scope (tests, Qt programs).
class QB_PLATFORM_API ScopedUiBackend {
public:
    explicit ScopedUiBackend(UiBackend& backend);
    ~ScopedUiBackend();
    ScopedUiBackend(const ScopedUiBackend&) = delete;
    ScopedUiBackend& operator=(const ScopedUiBackend&) = delete;

private:
    UiBackend* previous_;
};

}  // namespace platform
