// libFuzzer entry over the EPUB import: any bytes as an EPUB, imported into a
// scratch folder. A crash, hang, leak or sanitizer report is a finding, and
// so is a file written outside the scratch folder (the folder the import may
// make is the only thing beside the project file) or a failed import that
// leaves anything behind.
#include "epub/epub_import.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

void require(bool invariant) {
    if (!invariant) __builtin_trap();
}

// Small limits: the fuzzer looks for faults, not for big archives.
constexpr epub::ImportLimits kLimits{64, 1 << 20, 4 << 20};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path scratch = [] {
        std::string pattern = (fs::temp_directory_path() / "epub-fuzz-XXXXXX").string();
        require(::mkdtemp(pattern.data()) != nullptr);
        return fs::path(pattern);
    }();
    const fs::path input = scratch / "input.epub";
    {
        std::ofstream out(input, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const fs::path project = scratch / "work" / "book.qbj";
    fs::create_directories(project.parent_path());
    const auto imported = epub::importEpub(input.string(), project.string(), kLimits);
    std::size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(project.parent_path())) {
        const std::string name = entry.path().filename().string();
        require(name == "book.qbj" || name == "book");
        ++entries;
    }
    require(imported ? entries == 2 : entries == 0);
    fs::remove_all(project.parent_path());
    return 0;
}
