#include "platform/ui_console.h"

#include "platform/shell_copy.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

constexpr int kBarWidth = 30;
constexpr std::size_t kLineWidth = 79;

// Keeps the end of `text` (a file name says more than the start of its
// path) within `width` bytes, without splitting a UTF-8 character.
std::string clipped(const std::string& text, std::size_t width) {
    static constexpr std::string_view kEllipsis = "...";
    if (text.size() <= width) return text;
    if (width <= kEllipsis.size()) return {};
    std::size_t start = text.size() - (width - kEllipsis.size());
    while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) ++start;
    return std::string(kEllipsis) + text.substr(start);
}

// A one-line bar on a terminal: "[=====     ]  3/10 name". Silent when
// stderr is not a terminal, so logs and pipes stay clean.
class ConsoleProgressWindow : public ProgressWindow {
public:
    ConsoleProgressWindow() : visible_(stderrIsTerminal()) {}
    ~ConsoleProgressWindow() override {
        if (visible_ && drawn_) std::fputc('\n', stderr);
    }

    void setRange(int count) override { range_ = count; }

    void step(const std::string& text) override {
        ++done_;
        if (visible_) draw(text);
    }

    WindowHandle handle() const override { return nullptr; }

private:
    void draw(const std::string& text) {
        const int filled = range_ > 0 ? std::min(done_, range_) * kBarWidth / range_ : 0;
        std::string line = "[" + std::string(static_cast<std::size_t>(filled), '=') +
                           std::string(static_cast<std::size_t>(kBarWidth - filled), ' ') + "] " +
                           std::to_string(done_) + "/" + std::to_string(range_) + " ";
        line += clipped(text, kLineWidth > line.size() ? kLineWidth - line.size() : 0);
        // Pad to the full width so a shorter line covers the longer one before.
        std::fprintf(stderr, "\r%-*s", static_cast<int>(kLineWidth), line.c_str());
        std::fflush(stderr);
        drawn_ = true;
    }

    bool visible_;
    bool drawn_ = false;
    int range_ = 0;
    int done_ = 0;
};

// Starts argv[0] with the arguments as given, never through a shell; the
// child is reaped in the background so it leaves no zombie.
bool spawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (const std::string& argument : argv)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawnp(&child, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0)
        return false;
    std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
    return true;
}

}  // namespace

bool stderrIsTerminal() { return ::isatty(::fileno(stderr)) != 0; }

MessageAnswer defaultAnswer(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    case MessageButtons::YesNo: return MessageAnswer::No;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel: return MessageAnswer::Cancel;
    }
    return MessageAnswer::Cancel;
}

MessageAnswer ConsoleUiBackend::messageBox(const MessageRequest& request) {
    std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
    if (!request.details.empty()) std::fprintf(stderr, "%s\n", request.details.c_str());
    return defaultAnswer(request.buttons);
}

std::optional<std::string> ConsoleUiBackend::openFile(const FileDialogRequest&) {
    return std::nullopt;
}

std::optional<std::string> ConsoleUiBackend::saveFile(const FileDialogRequest&) {
    return std::nullopt;
}

std::optional<std::string> ConsoleUiBackend::browseFolder(const FolderDialogRequest&) {
    return std::nullopt;
}

bool ConsoleUiBackend::shellStart(const ShellStartRequest& request) {
    if (request.path.empty()) return false;
    if (request.kind != ShellStartKind::Program) return spawnDetached({"xdg-open", request.path});
    std::vector<std::string> argv{request.path};
    argv.insert(argv.end(), request.arguments.begin(), request.arguments.end());
    return spawnDetached(argv);
}

bool ConsoleUiBackend::shellCopy(const ShellCopyRequest& request) {
    return copyFileIntoFolder(*this, request);
}

std::unique_ptr<ProgressWindow> ConsoleUiBackend::createProgressWindow(
    const ProgressWindowRequest&) {
    return std::make_unique<ConsoleProgressWindow>();
}

WindowHandle ConsoleUiBackend::activeWindow() { return nullptr; }

}  // namespace platform
