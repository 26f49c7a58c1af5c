#pragma once
// The binary interface of the compile engine qbcore: the export QBCore, the
// in-process server entry points, IQBCore and the progress callback
// IQBProgressSink. The slot order of both interfaces is fixed: callers built
// separately from the library call through these tables.
//
// Calling order: QBCore, AddRef, SetParentWindow, LoadProject, Compile (with
// the caller's sink, which may call Cancel from inside Step), Release.

#include "engine/export.h"
#include "platform/com.h"

#include <cstdint>

// {DC72D6C1-3FC8-4401-9135-E8A1D9D15C49}
inline constexpr platform::IID IID_IQBCore{
    0xDC72D6C1, 0x3FC8, 0x4401, {0x91, 0x35, 0xE8, 0xA1, 0xD9, 0xD1, 0x5C, 0x49}};
// {14E4E9D8-257F-4BCA-BF7E-092E6F20EBF9}
inline constexpr platform::IID IID_IQBProgressSink{
    0x14E4E9D8, 0x257F, 0x4BCA, {0xBF, 0x7E, 0x09, 0x2E, 0x6F, 0x20, 0xEB, 0xF9}};

// Implemented by the caller of Compile. The engine never queries the sink or
// takes a reference on it: the caller keeps it alive during Compile.
struct IQBProgressSink : platform::IUnknown {
    // Once per compilation, before the first Step: the number of files (>= 1).
    virtual platform::HRESULT QB_STDCALL SetRange(std::int32_t count) = 0;
    // Once per file, with its full path, just before it is read and added.
    // A sink may process window events here and call IQBCore::Cancel; the file
    // being stepped is still added, the walk stops before the next one.
    virtual platform::HRESULT QB_STDCALL Step(const char* path) = 0;
    // Called while the compilation waits for its workers (a large file
    // being compressed, the last records), every 50 ms, with nothing new to
    // show: a sink with a window processes its pending messages here as in
    // Step, and a Cancel made here stops the compilation without waiting for
    // the file. Other sinks do nothing.
    virtual platform::HRESULT QB_STDCALL Reserved() = 0;
    // Never called by the pipeline; the engine shows its messages itself.
    virtual platform::HRESULT QB_STDCALL Message(const char* text) = 0;

protected:
    ~IQBProgressSink() = default;
};

// The engine object. Every operation returns 0 for success and -1 for failure;
// failures of Compile have already been shown to the user.
struct IQBCore : platform::IUnknown {
    // Loads a project file from disk. Shows nothing; -1 when the path is empty
    // or missing, the file is empty or not XML, or has no config element.
    virtual platform::HRESULT QB_STDCALL LoadProject(const char* projectFile) = 0;
    // Compiles the loaded project. A null sink shows the engine's own progress
    // window for the duration of the compilation.
    virtual platform::HRESULT QB_STDCALL Compile(IQBProgressSink* sink) = 0;
    // Asks a running Compile to stop before its next file.
    virtual platform::HRESULT QB_STDCALL Cancel() = 0;
    // The window that owns the engine's messages from the next LoadProject or
    // Compile on.
    virtual platform::HRESULT QB_STDCALL SetParentWindow(platform::WindowHandle window) = 0;

protected:
    ~IQBCore() = default;
};

// Creates an engine object with its reference count at 0 (the caller takes the
// first reference with AddRef); null when memory runs out.
extern "C" QB_CORE_API IQBCore* QBCore();

// The in-process server entry points. No class is registered: the engine is
// obtained only through QBCore.
extern "C" QB_CORE_API platform::HRESULT DllCanUnloadNow();
extern "C" QB_CORE_API platform::HRESULT DllGetClassObject(const platform::IID& classId,
                                                           const platform::IID& interfaceId,
                                                           void** object);
extern "C" QB_CORE_API platform::HRESULT DllRegisterServer();
extern "C" QB_CORE_API platform::HRESULT DllUnregisterServer();
