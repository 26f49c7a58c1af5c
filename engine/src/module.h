#pragma once
// State of the loaded library: the host folder and the live object count.

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The folder of the program that loaded the library (not the library's own
// folder), recorded at load time: the reader stub and the default book icon
// are looked up there.
const std::string& hostFolder();

// Tests place their stub and icon fixtures in a folder of their own.
void setHostFolderForTesting(const std::string& folder);

// How many threads compress the files of a compilation: one per processor.
// With one, the caller's thread reads, compresses and writes every file
// itself. Tests choose.
int compressionWorkers();
void setCompressionWorkersForTesting(std::optional<int> workers);

void objectCreated();
void objectDestroyed();
std::int32_t liveObjectCount();

}  // namespace engine
