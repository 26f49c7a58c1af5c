#pragma once
// QBCoreObject: the object behind IQBCore. Its reference count starts at 0;
// the compile itself serves one thread at a time.

#include "book_compiler.h"

#include "engine/qbcore.h"

#include <memory>

namespace engine {

class QBCoreObject final : public platform::ComObject<QBCoreObject, IQBCore, IID_IQBCore> {
public:
    QBCoreObject();

    platform::HRESULT QB_STDCALL LoadProject(const char* projectFile) override;
    platform::HRESULT QB_STDCALL Compile(IQBProgressSink* sink) override;
    platform::HRESULT QB_STDCALL Cancel() override;
    platform::HRESULT QB_STDCALL SetParentWindow(platform::WindowHandle window) override;

private:
    // Only Release destroys the object.
    friend ComObject;
    ~QBCoreObject();

    std::unique_ptr<BookCompiler> compiler_;
    platform::WindowHandle parentWindow_ = nullptr;
};

}  // namespace engine
