#pragma once
// An EPUB (2 or 3, from any maker) as a project: its files extracted safely
// into a folder beside the project file, the project's settings and table of
// contents read from its package document and navigation.
//
// Extraction follows the rules of a book's extraction: no name may lead out
// of the folder (absolute names, "..", backslashes and drive letters are
// refused), nothing is written through a symbolic link and no link is made,
// and the number of entries, each entry's length and the total are bounded,
// whatever the archive claims. A damaged or hostile EPUB fails as a whole:
// the folder and the project file appear only once everything is written.

#include "platform/expected.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace epub {

struct ImportLimits {
    std::size_t entries = 100000;
    std::uint64_t entryBytes = std::uint64_t{1} << 30;
    std::uint64_t totalBytes = std::uint64_t{4} << 30;
};

struct ImportResult {
    std::string folder;  // the source folder made beside the project file
    std::size_t files = 0;
    std::size_t tocEntries = 0;
    // Entries left out, by name, with the reason.
    std::vector<std::string> notes;
};

// Makes `projectFile` (which must not exist) and the folder beside it named
// after it (which must not exist either) from the EPUB at `epubPath`.
platform::Expected<ImportResult> importEpub(const std::string& epubPath,
                                            const std::string& projectFile,
                                            const ImportLimits& limits = {});

}  // namespace epub
