#pragma once
// OwnedComObject: the IUnknown slots of an object whose lifetime its owner
// decides (a window, a sink on the stack), where ComObject's are those of an
// exported object. References are nominal, so AddRef and Release count
// nothing; QueryInterface answers IUnknown and `Iids`, all through
// `Interface`, as ComObject's does.

#include "platform/com.h"

namespace platform {

template <typename Interface, const IID&... Iids>
class OwnedComObject : public Interface {
public:
    HRESULT QB_STDCALL QueryInterface(const IID& iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid != IID_IUnknown && ((iid != Iids) && ...)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<Interface*>(this);
        return S_OK;
    }
    ULONG QB_STDCALL AddRef() override { return 1; }
    ULONG QB_STDCALL Release() override { return 1; }

protected:
    OwnedComObject() = default;
    ~OwnedComObject() = default;
    OwnedComObject(const OwnedComObject&) = delete;
    OwnedComObject& operator=(const OwnedComObject&) = delete;
};

}  // namespace platform
