#include "module.h"

#include "platform/host.h"

#include <atomic>
#include <thread>

namespace engine {

namespace {

struct ModuleState {
    std::string hostFolder = platform::hostFolder();
    std::atomic<std::int32_t> liveObjects{0};
    bool readAhead = std::thread::hardware_concurrency() > 1;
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

bool readAheadEnabled() { return moduleState().readAhead; }

void setReadAheadForTesting(std::optional<bool> enabled) {
    moduleState().readAhead = enabled.value_or(std::thread::hardware_concurrency() > 1);
}

void objectCreated() { ++moduleState().liveObjects; }
void objectDestroyed() { --moduleState().liveObjects; }
std::int32_t liveObjectCount() { return moduleState().liveObjects.load(); }

}  // namespace engine
