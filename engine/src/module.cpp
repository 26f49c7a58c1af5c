#include "module.h"

#include "platform/host.h"

#include <atomic>

namespace engine {

namespace {

struct ModuleState {
    std::string hostFolder = platform::hostFolder();
    std::atomic<std::int32_t> liveObjects{0};
};

ModuleState& moduleState() {
    static ModuleState state;
    return state;
}

// Record the host folder when the library is loaded, not at first use.
[[maybe_unused]] const ModuleState& loadedState = moduleState();

}  // namespace

const std::string& hostFolder() { return moduleState().hostFolder; }

void setHostFolderForTesting(const std::string& folder) { moduleState().hostFolder = folder; }

void objectCreated() { ++moduleState().liveObjects; }
void objectDestroyed() { --moduleState().liveObjects; }
std::int32_t liveObjectCount() { return moduleState().liveObjects.load(); }

}  // namespace engine
