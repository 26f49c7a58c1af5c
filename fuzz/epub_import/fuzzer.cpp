// libFuzzer entry over the EPUB import: any bytes as an EPUB, imported as a
// project two folders down a scratch folder. A crash, hang, leak, sanitizer
// report or broken invariant is a finding. The invariants:
// - a failed import leaves nothing behind;
// - nothing is written outside the folder the import makes beside the
//   project file, and nothing in it is a symbolic link;
// - an import that succeeds made the project file and the folder, holding
//   the files it counts, and the project opens again naming that folder.
#include "../fuzz_support.h"

#include "epub/epub_import.h"
#include "project/project.h"
#include "project/project_error.h"
#include "project/standalone_project_ui.h"

#include <filesystem>

namespace fs = std::filesystem;
using fuzz::require;

namespace {

// Small limits: the fuzzer looks for faults, not for big archives.
constexpr epub::ImportLimits kLimits{64, 1 << 20, 4 << 20};

// Whether the project file at `path` loads and names `folder` as its source.
bool opensNaming(const fs::path& path, const fs::path& folder) {
    project::StandaloneProjectUI window;
    project::TProject project(window);
    project.setFileName(path.string());
    try {
        return project.Load() && project.settings.ebook_directory == folder.string();
    } catch (const project::ProjectError&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path scratch = fuzz::scratchFolder();
    // The project sits two folders down, so that a name leading out of the
    // import's folder, by any number of steps, lands where it is seen.
    const fs::path work = scratch / "outer" / "work";
    const fs::path project = work / "book.qbj";
    const fs::path folder = work / "book";
    fs::create_directories(work);

    const fuzz::MemoryFile input(fuzz::bytesOf(data, size));
    const auto imported = epub::importEpub(input.path(), project.string(), kLimits);

    std::size_t files = 0;
    bool madeProject = false;
    bool madeFolder = false;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(scratch)) {
        const fs::path& path = entry.path();
        require(!entry.is_symlink());
        if (path == project) {
            madeProject = true;
        } else if (path == folder) {
            madeFolder = true;
        } else if (path.string().starts_with(folder.string() + "/")) {
            files += entry.is_regular_file();
        } else {
            require(path == work || path == work.parent_path());
        }
    }
    if (imported) {
        require(madeProject && madeFolder);
        require(imported->folder == folder.string() && imported->files == files);
        require(opensNaming(project, folder));
    } else {
        require(!madeProject && !madeFolder);
    }
    fs::remove_all(work);
    return 0;
}
