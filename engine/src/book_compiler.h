#pragma once
// BookCompiler: the loaded project (its settings and its document) and the
// state of the compilation that works on it.

#include "compile_settings.h"

#include "engine/qbcore.h"

#include <atomic>
#include <memory>
#include <string>

namespace tinyxml2 {
class XMLDocument;
}

namespace engine {

class BookCompiler {
public:
    BookCompiler();
    ~BookCompiler();
    BookCompiler(const BookCompiler&) = delete;
    BookCompiler& operator=(const BookCompiler&) = delete;

    // Reads the project file into the settings and keeps its document. Shows
    // nothing; false when the file cannot be read, is empty, is not XML, or
    // has no config element (the settings are then unchanged).
    bool loadProject(const std::string& projectFile);

    // Runs the compile pipeline, reporting progress to `sink`. Shows every
    // failure itself; true on success.
    bool compile(IQBProgressSink* sink);

    void requestCancel() { cancelRequested_ = true; }
    void clearCancel() { cancelRequested_ = false; }
    bool cancelRequested() const { return cancelRequested_.load(std::memory_order_relaxed); }

    void setOwnerWindow(platform::WindowHandle window) { ownerWindow_ = window; }
    platform::WindowHandle ownerWindow() const { return ownerWindow_; }

    CompileSettings& settings() { return settings_; }
    // Null until a project file has been parsed.
    tinyxml2::XMLDocument* document() { return document_.get(); }

private:
    CompileSettings settings_;
    // Written by Cancel from inside the sink's Step or from another thread
    // (qbc's watcher of stop signals), read by the pipeline at each file.
    std::atomic<bool> cancelRequested_ = false;
    std::unique_ptr<tinyxml2::XMLDocument> document_;
    platform::WindowHandle ownerWindow_ = nullptr;
};

}  // namespace engine
