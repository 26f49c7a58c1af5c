#pragma once
// The reader configuration of a project: the key/value pairs a compiled book
// carries for the reader, computed from the project file exactly as a
// compilation computes them. The reader's project preview uses this to show a
// project without compiling it.

#include "engine/export.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class ReaderConfigStatus {
    Ok,
    // The project file is missing, empty, not XML, or has no config element.
    ProjectNotLoaded,
    // The splash image, logo image or start page lies outside the source
    // folder; `message` is the text a compilation would show.
    PlacementFailed,
};

struct ReaderConfigResult {
    ReaderConfigStatus status = ReaderConfigStatus::ProjectNotLoaded;
    // The pairs in the order a compilation sets them; keys whose value is
    // empty are left out, as the book leaves them out. On PlacementFailed the
    // pairs set before the failing check.
    std::vector<std::pair<std::string, std::string>> entries;
    std::string message;
    // The source folder (trimmed): book paths such as "\img\logo.gif" name
    // files below it.
    std::string sourceFolder;
    // The book file a compilation of the project writes.
    std::string outputPath;

    bool ok() const { return status == ReaderConfigStatus::Ok; }
};

QB_CORE_API ReaderConfigResult computeReaderConfiguration(const std::string& projectFile);

}  // namespace engine
