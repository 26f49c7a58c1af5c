#pragma once
// QBCoreObject: the object behind IQBCore. Its reference count starts at 0
// and is not atomic: an object serves one thread.

#include "book_compiler.h"

#include "engine/qbcore.h"

#include <cstdint>
#include <memory>

namespace engine {

class QBCoreObject final : public IQBCore {
public:
    QBCoreObject();
    QBCoreObject(const QBCoreObject&) = delete;
    QBCoreObject& operator=(const QBCoreObject&) = delete;

    platform::HRESULT QB_STDCALL QueryInterface(const platform::IID& iid, void** object) override;
    platform::ULONG QB_STDCALL AddRef() override;
    platform::ULONG QB_STDCALL Release() override;
    platform::HRESULT QB_STDCALL LoadProject(const char* projectFile) override;
    platform::HRESULT QB_STDCALL Compile(IQBProgressSink* sink) override;
    platform::HRESULT QB_STDCALL Cancel() override;
    platform::HRESULT QB_STDCALL SetParentWindow(platform::WindowHandle window) override;

private:
    // Only Release destroys the object.
    ~QBCoreObject();

    std::int32_t referenceCount_ = 0;
    std::unique_ptr<BookCompiler> compiler_;
    platform::WindowHandle parentWindow_ = nullptr;
};

}  // namespace engine
