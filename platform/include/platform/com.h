#pragma once
// The COM base of the binary interfaces IQBCore, IQBProgressSink and
// IQBWizard: result codes, interface identifiers and the IUnknown slots.

#include "platform/export.h"
#include "platform/guid.h"

#include <atomic>
#include <cstdint>
#include <utility>

namespace platform {

using HRESULT = std::int32_t;
using ULONG = std::uint32_t;
using IID = Guid;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);

// {00000000-0000-0000-C000-000000000046}
inline constexpr IID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// A window handle crosses the binary interfaces as an opaque pointer (an HWND
// on Windows, a QWidget* under the Qt backend, null for "no owner").
using WindowHandle = void*;

// The first three slots of every interface, in this order. No interface has a
// virtual destructor: the slot order is a binary interface and objects are
// destroyed by their own Release.
struct IUnknown {
    virtual HRESULT QB_STDCALL QueryInterface(const IID& iid, void** object) = 0;
    virtual ULONG QB_STDCALL AddRef() = 0;
    virtual ULONG QB_STDCALL Release() = 0;

protected:
    ~IUnknown() = default;
};

// ComObject: the IUnknown slots of an exported object, with an atomic
// reference count. The count starts at 0 (whoever receives the object takes
// the first reference with AddRef) and the last Release deletes the object.
// `Derived` is the final class (its destructor may be private if it befriends
// this base); QueryInterface answers IUnknown and `Iids`, all through
// `Interface`.
template <typename Derived, typename Interface, const IID&... Iids>
class ComObject : public Interface {
public:
    HRESULT QB_STDCALL QueryInterface(const IID& iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid != IID_IUnknown && ((iid != Iids) && ...)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }

    ULONG QB_STDCALL AddRef() override {
        return references_.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    ULONG QB_STDCALL Release() override {
        // Acquire-release: every use of the object by other threads happens
        // before the thread that drops the last reference deletes it.
        const ULONG remaining = references_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (remaining == 0) delete static_cast<Derived*>(this);
        return remaining;
    }

protected:
    ComObject() = default;
    ~ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

private:
    std::atomic<ULONG> references_{0};
};

// ComPtr: holds one reference to a COM object. Taking a pointer adds a
// reference (the exports hand out objects whose count is still 0); the
// holder gives its reference back when it goes.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    explicit ComPtr(T* object) : object_(object) {
        if (object_) object_->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.object_) {}
    ComPtr(ComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~ComPtr() {
        if (object_) object_->Release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

}  // namespace platform
