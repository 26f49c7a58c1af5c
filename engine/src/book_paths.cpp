/*
 * Creates the output folder and judges names against folders: which book path a file inside the
 * source folder gets, and which name stays within the output folder. The functions share no state
 * and report failure as false or nullopt.
 */
#include "book_paths.h"

#include "platform/path.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

bool EnsureFolder(const std::string& folder) {
    std::error_code error;
    if (folder.empty()) return false;
    if (fs::exists(folder, error)) return true;
    // Each level is tried in turn; levels that exist or cannot be made (the
    // root, a missing drive) are passed over and judged by the final check.
    std::string prefix;
    std::size_t start = 0;
    if (platform::isSeparator(folder.front())) {
        prefix = platform::kSeparator;
        start = 1;
    }
    // With a slash as separator, "/out//books" yields the prefixes "/out" and "/out/books"; the
    // empty part between the two slashes is skipped. The last part leaves start at size + 1, which
    // ends the loop.
    while (start <= folder.size()) {
        std::size_t end = start;
        while (end < folder.size() && !platform::isSeparator(folder[end])) ++end;
        if (end > start) {
            if (!prefix.empty() && !platform::isSeparator(prefix.back())) {
                prefix += platform::kSeparator;
            }
            prefix.append(folder, start, end - start);
            fs::create_directory(prefix, error);
        }
        start = end + 1;
    }
    return fs::is_directory(folder, error);
}

std::optional<std::string> MakeBookPath(const std::string& sourceFolder, const std::string& file) {
    const std::optional<std::string> below = platform::pathBelowFolder(sourceFolder, file);
    if (!below) return std::nullopt;
    std::string bookPath = "\\" + *below;
    // A file "img/logo.gif" below the source folder becomes "\img\logo.gif".
    for (char& c : bookPath) {
        if (platform::isSeparator(c)) c = '\\';
    }
    return bookPath;
}

bool isBookFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           std::none_of(name.begin(), name.end(), platform::isSeparator);
}

}  // namespace engine
