/*
 * Shows the progress of a compilation by passing each sink call on to one platform window, which
 * the constructor makes and the object owns until its last reference goes.
 */
#include "progress_dialog.h"

#include <utility>

namespace engine {

ProgressDialog::ProgressDialog(platform::WindowHandle parent, std::function<void()> onCancel) {
    platform::ProgressWindowRequest request;
    request.owner = parent;
    request.caption = "EBook Creation Process";
    request.heading = "Click Cancel to stop EBook Creation.";
    request.label = "Processing:";
    request.cancelText = "Cancel";
    // A cancel travels only through this callback: the sink methods return S_OK whether or not the
    // button was pressed.
    request.onCancel = std::move(onCancel);
    window_ = platform::ui().createProgressWindow(request);
}

ProgressDialog::~ProgressDialog() = default;

platform::HRESULT QB_STDCALL ProgressDialog::SetRange(std::int32_t count) {
    window_->setRange(count);
    return platform::S_OK;
}

platform::HRESULT QB_STDCALL ProgressDialog::Step(const char* path) {
    // A null path becomes an empty string, as a null text does in Message.
    window_->step(path ? path : "");
    return platform::S_OK;
}

platform::HRESULT QB_STDCALL ProgressDialog::Reserved() { return platform::S_OK; }

platform::HRESULT QB_STDCALL ProgressDialog::Message(const char* text) {
    platform::showMessage(window_->handle(), text ? text : "", "Error",
                          platform::MessageButtons::Ok, platform::MessageIcon::Information);
    return platform::S_OK;
}

}  // namespace engine
