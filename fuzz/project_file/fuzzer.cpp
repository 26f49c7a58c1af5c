// libFuzzer entry over project files, as each program reads them: the
// engine's reader configuration (the compiler and the reader's preview) and
// the project document of the editor and qbc. A project that loads must save
// and load back with the same settings. A crash, hang, sanitizer report or
// broken invariant is a finding.
#include "../fuzz_support.h"

#include "engine/reader_config.h"
#include "platform/ui_console.h"
#include "project/project.h"
#include "project/project_error.h"
#include "project/standalone_project_ui.h"

using fuzz::require;

namespace {

// Messages are answered as on a console, without the output.
class QuietUi final : public platform::ConsoleUiBackend {
public:
    platform::MessageAnswer messageBox(const platform::MessageRequest& request) override {
        return platform::defaultAnswer(request.buttons);
    }
};

// Loads the project at `path`; false when it does not load.
bool load(project::TProject& project, const std::string& path) {
    project.setFileName(path);
    try {
        return project.Load();
    } catch (const project::ProjectError&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QuietUi quiet;
    static const platform::ScopedUiBackend scopedUi(quiet);
    static const std::string saved = fuzz::scratchFolder() + "/project.qbj";

    const fuzz::MemoryFile file(fuzz::bytesOf(data, size));
    static_cast<void>(engine::computeReaderConfiguration(file.path()));

    project::StandaloneProjectUI window;
    project::TProject project(window);
    if (!load(project, file.path())) return 0;
    project.setFileName(saved);
    try {
        require(project.Save());
    } catch (const project::ProjectError&) {
        return 0;  // a table of contents nested too deep for a project file
    }
    project::StandaloneProjectUI otherWindow;
    project::TProject again(otherWindow);
    require(load(again, saved));
    require(again.settings == project.settings);
    return 0;
}
