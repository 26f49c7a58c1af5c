#include "module.h"

#include "platform/host.h"

#include <atomic>

namespace engine {

namespace {

int processorCount() { return static_cast<int>(platform::usableProcessorCount()); }

struct ModuleState {
    std::string hostFolder = platform::hostFolder();
    std::atomic<std::int32_t> liveObjects{0};
    int compressionWorkers = processorCount();
};

ModuleState& moduleState() {
    // Built on the first call, so it is ready even for another file's static initialiser.
    static ModuleState state;
    return state;
}

// Record the host folder when the library is loaded, not at first use.
[[maybe_unused]] const ModuleState& loadedState = moduleState();

}  // namespace

const std::string& hostFolder() { return moduleState().hostFolder; }

void setHostFolderForTesting(const std::string& folder) { moduleState().hostFolder = folder; }

int compressionWorkers() { return moduleState().compressionWorkers; }

void setCompressionWorkersForTesting(std::optional<int> workers) {
    // Passing nullopt restores the processor count.
    moduleState().compressionWorkers = workers.value_or(processorCount());
}

// Calls must pair with objectDestroyed, since DllCanUnloadNow allows unloading only at zero.
void objectCreated() { ++moduleState().liveObjects; }
void objectDestroyed() { --moduleState().liveObjects; }
std::int32_t liveObjectCount() { return moduleState().liveObjects.load(); }

}  // namespace engine
