#pragma once
// The COM base of the binary interfaces IQBCore, IQBProgressSink and
// IQBWizard: result codes, interface identifiers and the IUnknown slots.

#include "platform/export.h"
#include "platform/guid.h"

#include <cstdint>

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

}  // namespace platform
