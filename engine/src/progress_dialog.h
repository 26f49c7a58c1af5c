#pragma once
// ProgressDialog: the engine's own progress window, the sink of a Compile
// called without one. It lives for one Compile call and is not reference
// counted.

#include "engine/qbcore.h"
#include "platform/ui.h"

#include <functional>
#include <memory>

namespace engine {

class ProgressDialog final : public IQBProgressSink {
public:
    // Shows the window, owned by and centred over `parent` (the work area
    // without one). Its Cancel button calls `onCancel`.
    ProgressDialog(platform::WindowHandle parent, std::function<void()> onCancel);
    ~ProgressDialog();
    ProgressDialog(const ProgressDialog&) = delete;
    ProgressDialog& operator=(const ProgressDialog&) = delete;

    platform::HRESULT QB_STDCALL QueryInterface(const platform::IID& iid, void** object) override;
    platform::ULONG QB_STDCALL AddRef() override;
    platform::ULONG QB_STDCALL Release() override;
    platform::HRESULT QB_STDCALL SetRange(std::int32_t count) override;
    platform::HRESULT QB_STDCALL Step(const char* path) override;
    platform::HRESULT QB_STDCALL Reserved() override;
    platform::HRESULT QB_STDCALL Message(const char* text) override;

private:
    std::unique_ptr<platform::ProgressWindow> window_;
};

}  // namespace engine
