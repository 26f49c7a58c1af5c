// The entry points of the qbcore library.
#include "module.h"
#include "qbcore_object.h"

#include "engine/qbcore.h"

#include <new>

QB_EXTERN_C_EXPORT IQBCore* QBCore() {
    try {
        return new engine::QBCoreObject();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

QB_EXTERN_C_EXPORT platform::HRESULT DllCanUnloadNow() {
    return engine::liveObjectCount() == 0 ? platform::S_OK : platform::S_FALSE;
}

// No class is registered: there is no class object to hand out and no
// registry entry to write or remove.
QB_EXTERN_C_EXPORT platform::HRESULT DllGetClassObject(const platform::IID&, const platform::IID&,
                                                       void** object) {
    if (object) *object = nullptr;
    return platform::CLASS_E_CLASSNOTAVAILABLE;
}

QB_EXTERN_C_EXPORT platform::HRESULT DllRegisterServer() { return platform::S_OK; }

QB_EXTERN_C_EXPORT platform::HRESULT DllUnregisterServer() { return platform::S_OK; }
