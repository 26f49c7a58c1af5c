/*
 * Keeps one process-wide pointer to the UI backend in use, which ui() reads on each call. The
 * pointer does not own its backend, so a backend must outlive its installation.
 */
#include "platform/ui.h"

#include "platform/ui_console.h"

#include <atomic>

namespace platform {
namespace {

ConsoleUiBackend& consoleBackend() {
    static ConsoleUiBackend backend;
    return backend;
}

// Null stands for the console backend.
std::atomic<UiBackend*> installedBackend{nullptr};

}  // namespace

UiBackend& ui() {
    UiBackend* backend = installedBackend.load();
    return backend ? *backend : consoleBackend();
}

void installUiBackend(UiBackend* backend) { installedBackend.store(backend); }

MessageAnswer showMessage(WindowHandle owner, const std::string& text, const std::string& caption,
                          MessageButtons buttons, MessageIcon icon) {
    return ui().messageBox({owner, text, caption, buttons, icon});
}

// Each scope restores the pointer it displaced, so nested scopes must end in reverse order of
// creation.
ScopedUiBackend::ScopedUiBackend(UiBackend& backend)
    : previous_(installedBackend.exchange(&backend)) {}

ScopedUiBackend::~ScopedUiBackend() { installedBackend.store(previous_); }

}  // namespace platform
