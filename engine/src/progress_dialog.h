#pragma once
// ProgressDialog: the engine's own progress window, the sink of a Compile
// called without one. Reference counted like every sink; the Compile call
// that makes it holds it for its duration.

#include "engine/qbcore.h"
#include "platform/ui.h"

#include <functional>
#include <memory>

namespace engine {

class ProgressDialog final
    : public platform::ComObject<ProgressDialog, IQBProgressSink, IID_IQBProgressSink> {
public:
    // Shows the window, owned by and centred over `parent` (the work area
    // without one). Its Cancel button calls `onCancel`.
    ProgressDialog(platform::WindowHandle parent, std::function<void()> onCancel);

    platform::HRESULT QB_STDCALL SetRange(std::int32_t count) override;
    platform::HRESULT QB_STDCALL Step(const char* path) override;
    platform::HRESULT QB_STDCALL Reserved() override;
    platform::HRESULT QB_STDCALL Message(const char* text) override;

private:
    friend ComObject;
    ~ProgressDialog();

    std::unique_ptr<platform::ProgressWindow> window_;
};

}  // namespace engine
