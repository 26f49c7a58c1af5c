#pragma once
// Symbol visibility for the project's shared libraries, which stand for DLLs:
// everything is hidden unless marked.

#if defined(_WIN32)
#define QB_DECL_EXPORT __declspec(dllexport)
#define QB_DECL_IMPORT __declspec(dllimport)
#define QB_STDCALL __stdcall
#else
#define QB_DECL_EXPORT __attribute__((visibility("default")))
#define QB_DECL_IMPORT __attribute__((visibility("default")))
#define QB_STDCALL
#endif

#if defined(QB_PLATFORM_BUILD)
#define QB_PLATFORM_API QB_DECL_EXPORT
#else
#define QB_PLATFORM_API QB_DECL_IMPORT
#endif

// An unmangled entry point of a shared library (QBCore, DllCanUnloadNow, ...).
#define QB_EXTERN_C_EXPORT extern "C" QB_DECL_EXPORT
