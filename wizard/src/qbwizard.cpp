// The export QBWizard, the wizard object behind IQBWizard, and the in-process
// server entry points.

#include "wizard/qbwizard.h"

#include "wizard_run.h"
#include "wizard_state.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

namespace wizard {

namespace {

// Live wizard objects of the module; the shared values are reset when the
// last one is destroyed.
std::atomic<long> liveObjects{0};

class WizardObject final : public platform::ComObject<WizardObject, IQBWizard, IID_IQBWizard> {
public:
    WizardObject() { ++liveObjects; }

    std::int32_t QB_STDCALL Run(platform::WindowHandle parent) override {
        return runWizard(parent);
    }

    std::int32_t QB_STDCALL GetValue(const char* key, char* buffer, std::int32_t size) override {
        if (!buffer && size > 0) return -1;
        const std::size_t capacity = size > 0 ? static_cast<std::size_t>(size) : 0;
        if (capacity > 0) std::memset(buffer, 0, capacity);
        if (!key) return -1;
        const std::optional<std::string> value = wizardValue(wizardState(), key);
        if (!value) return -1;
        // Stops at the value's terminating zero or after `size` bytes.
        const std::size_t length = std::min(capacity, std::strlen(value->c_str()));
        if (length > 0) std::memcpy(buffer, value->c_str(), length);
        return 0;
    }

private:
    friend ComObject;
    ~WizardObject() {
        if (--liveObjects == 0) resetWizardState();
    }
};

}  // namespace

}  // namespace wizard

QB_EXTERN_C_EXPORT IQBWizard* QBWizard() { return new (std::nothrow) wizard::WizardObject; }

QB_EXTERN_C_EXPORT platform::HRESULT DllCanUnloadNow() {
    return wizard::liveObjects == 0 ? platform::S_OK : platform::S_FALSE;
}

QB_EXTERN_C_EXPORT platform::HRESULT DllGetClassObject(const platform::IID&, const platform::IID&,
                                                       void** object) {
    if (object) *object = nullptr;
    return platform::CLASS_E_CLASSNOTAVAILABLE;
}

QB_EXTERN_C_EXPORT platform::HRESULT DllRegisterServer() { return platform::S_OK; }

QB_EXTERN_C_EXPORT platform::HRESULT DllUnregisterServer() { return platform::S_OK; }
