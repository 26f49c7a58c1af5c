/*
 * Puts the book compiler behind the reference-counted interface and turns its bool results into 0
 * or -1. The parent window is only stored when it is set; each load and compile hands it to the
 * compiler first, so a change takes effect at the next call.
 */
#include "qbcore_object.h"

#include "messages.h"
#include "module.h"
#include "progress_dialog.h"

#include <new>

namespace engine {

namespace {
constexpr platform::HRESULT kSucceeded = 0;
constexpr platform::HRESULT kFailed = -1;
}  // namespace

QBCoreObject::QBCoreObject() : compiler_(std::make_unique<BookCompiler>()) { objectCreated(); }

QBCoreObject::~QBCoreObject() { objectDestroyed(); }

platform::HRESULT QB_STDCALL QBCoreObject::LoadProject(const char* projectFile) {
    if (!projectFile || !*projectFile) return kFailed;
    compiler_->setOwnerWindow(parentWindow_);
    return compiler_->loadProject(projectFile) ? kSucceeded : kFailed;
}

platform::HRESULT QB_STDCALL QBCoreObject::Compile(IQBProgressSink* sink) {
    // Drops a cancel requested earlier, so only one that arrives after this point can stop the
    // compile.
    compiler_->clearCancel();
    compiler_->setOwnerWindow(parentWindow_);
    bool succeeded = false;
    try {
        if (sink) {
            succeeded = compiler_->compile(sink);
        } else {
            // The callback holds a plain `this`, so this object must outlive the dialog, which the
            // pointer keeps for the length of the compile.
            const platform::ComPtr<ProgressDialog> dialog(
                new ProgressDialog(parentWindow_, [this] { Cancel(); }));
            succeeded = compiler_->compile(dialog.get());
        }
    } catch (const std::bad_alloc&) {
        // A file too big for memory; the output guard has removed the book.
        showError(parentWindow_, "Not enough memory to compile the eBook!");
    }
    return succeeded ? kSucceeded : kFailed;
}

platform::HRESULT QB_STDCALL QBCoreObject::Cancel() {
    compiler_->requestCancel();
    return kSucceeded;
}

platform::HRESULT QB_STDCALL QBCoreObject::SetParentWindow(platform::WindowHandle window) {
    parentWindow_ = window;
    return kSucceeded;
}

}  // namespace engine
