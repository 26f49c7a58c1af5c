#pragma once
// Fixtures of the engine tests: temporary folders, project files, a sink that
// records what the engine reports, stub executables and icon files.

#include "engine/qbcore.h"
#include "platform/ui_test.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace enginetest {

namespace fs = std::filesystem;

// A project file: config elements in the order given, and an optional toc.
class ProjectBuilder {
public:
    // <name attributes>text</name>; `attributes` is XML as written.
    ProjectBuilder& set(std::string_view name, std::string_view text,
                        std::string_view attributes = {});
    // Any XML inside config.
    ProjectBuilder& raw(std::string_view xml);
    ProjectBuilder& toc(std::string_view xml);
    std::string xml() const;

private:
    std::string config_;
    std::string toc_;
};

// Records SetRange and Step as "range N" and "step PATH".
class RecordingSink final : public IQBProgressSink {
public:
    std::vector<std::string> events;
    std::function<void(int stepNumber)> onStep;  // steps count from 1 per reset
    // Reserved is not recorded: it comes as often as the engine waits.
    std::function<void()> onReserved;

    void reset() {
        events.clear();
        steps_ = 0;
    }

    platform::HRESULT QB_STDCALL QueryInterface(const platform::IID&, void**) override;
    platform::ULONG QB_STDCALL AddRef() override { return 1; }
    platform::ULONG QB_STDCALL Release() override { return 1; }
    platform::HRESULT QB_STDCALL SetRange(std::int32_t count) override;
    platform::HRESULT QB_STDCALL Step(const char* path) override;
    platform::HRESULT QB_STDCALL Reserved() override {
        if (onReserved) onReserved();
        return 0;
    }
    platform::HRESULT QB_STDCALL Message(const char*) override { return 0; }

private:
    int steps_ = 0;
};

// One engine object obtained through QBCore, released at the end.
class EngineRef : public platform::ComPtr<IQBCore> {
public:
    EngineRef() : ComPtr(QBCore()) {}
};

// Points the engine's host folder elsewhere for the lifetime of the object.
class ScopedHostFolder {
public:
    explicit ScopedHostFolder(const std::string& folder);
    ~ScopedHostFolder();
    ScopedHostFolder(const ScopedHostFolder&) = delete;
    ScopedHostFolder& operator=(const ScopedHostFolder&) = delete;

private:
    std::string previous_;
};

// Chooses how many threads compress the files of a compilation (one: the
// caller's thread alone), for the lifetime of the object.
class ScopedCompressionWorkers {
public:
    explicit ScopedCompressionWorkers(int workers);
    ~ScopedCompressionWorkers();
    ScopedCompressionWorkers(const ScopedCompressionWorkers&) = delete;
    ScopedCompressionWorkers& operator=(const ScopedCompressionWorkers&) = delete;
};

// An icon image of `size` bytes whose content is derived from `seed`.
std::string iconImage(std::size_t size, char seed);
// An .ico (type 1) or .cur (type 2) file holding the images in order.
std::string iconFile(const std::vector<std::string>& images, std::uint16_t type = 1);
// A small PE executable whose RT_ICON 1 is `image`.
std::string stubWithIcon(const std::string& image);

// The files of a folder as book path -> content ("\img\logo.gif").
std::map<std::string, std::string> folderContents(const fs::path& folder);
// The files of a book as book path -> content, read back with ZpkReader.
std::map<std::string, std::string> bookContents(const std::string& bookFile);

inline constexpr const char* kBookGuid = "{6B29FC40-CA47-1067-B31D-00DD010662DA}";

// A test with the test UI backend installed, a source folder `src`, an output
// folder `out` and a host folder `host` (where the engine looks for the
// stub and the default icon).
class EngineTest : public ::testing::Test {
protected:
    EngineTest();

    // A book-file project over src and out, named "book".
    ProjectBuilder baseProject() const;
    // Saves the project as work/project.qbj and returns its path.
    std::string saveProject(const ProjectBuilder& project) const;
    // LoadProject and Compile with `sink`; the Compile result, or the
    // LoadProject result when that fails.
    platform::HRESULT compile(const ProjectBuilder& project, IQBProgressSink* sink);
    platform::HRESULT compile(const ProjectBuilder& project) { return compile(project, &sink); }

    std::string source(std::string_view relative = {}) const;
    std::string output(std::string_view relative = {}) const;

    TempFolder work;
    platform::TestUiBackend ui;
    RecordingSink sink;
    // A made-up window: messages must name it as their owner.
    void* const parentWindow = &work;

private:
    platform::ScopedUiBackend scopedUi_{ui};
    ScopedHostFolder scopedHost_;
};

}  // namespace enginetest
