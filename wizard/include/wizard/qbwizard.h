#pragma once
// The binary interface of the new-book wizard qbwizard: the export QBWizard
// and IQBWizard. The slot order is fixed:
// callers built separately from the library call through this table.
//
// Calling order: QBWizard, AddRef, Run (with the caller's main window),
// GetValue for each key, Release. Run needs a QApplication: when the process
// has none, Run creates one for its own duration (and returns -1 where no
// window can be shown at all). The wizard's message boxes and browse dialogs
// go through the UI hooks (platform/ui.h); while the process has the console
// hooks, Run shows them with the Qt hooks instead.
//
// Keys of GetValue, matched ignoring letter case:
//   "source_dir"       the source folder as entered or chosen
//   "title"            the book title
//   "icon"             full path of the icon file, or empty
//   "splash"           full path of the splash image, or empty (also when the
//                      splash window was switched off again)
//   "start_page"       full path of the start page, or empty
//   "filename"         the book's file name, without a folder
//   "output_folder"    the output folder
//   "self_executable"  "true" or "false"
// All values are 8-bit strings in the locale's code page.

#include "platform/com.h"
#include "wizard/export.h"

#include <cstdint>

// {0EAFC3BE-02D5-4AD8-BCB5-CAB657205AA6}
inline constexpr platform::IID IID_IQBWizard{
    0x0EAFC3BE, 0x02D5, 0x4AD8, {0xBC, 0xB5, 0xCA, 0xB6, 0x57, 0x20, 0x5A, 0xA6}};

// The values live in one record per process, shared by all wizard objects.
// They survive between runs and are reset when the last object is released.
struct IQBWizard : platform::IUnknown {
    // Shows the wizard modally over `parent` (a QWidget*, or null). 1 when it
    // is closed on its finish page; -1 when it is closed on any other page or
    // cannot be shown.
    virtual std::int32_t QB_STDCALL Run(platform::WindowHandle parent) = 0;
    // Zero-fills `size` bytes of `buffer`, then copies the value of `key` into
    // it, at most `size` bytes: a value of `size` bytes or more has no
    // terminating zero, so pass one less than the buffer's size. 0 for a known
    // key; -1 for an unknown key (the buffer stays zeroed) or a null key, or a
    // null buffer with a positive size.
    virtual std::int32_t QB_STDCALL GetValue(const char* key, char* buffer, std::int32_t size) = 0;

protected:
    ~IQBWizard() = default;
};

// Creates a wizard object with its reference count at 0 (the caller takes the
// first reference with AddRef); null when memory runs out.
extern "C" QB_WIZARD_API IQBWizard* QBWizard();

// The library also exports the four in-process server entry points
// (DllCanUnloadNow, DllGetClassObject, DllRegisterServer,
// DllUnregisterServer). They provide no class and nothing calls them; they are
// not declared here because qbcore exports the same names.
