#include "folder_walker.h"

#include "platform/path.h"

#include <deque>
#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

struct PendingFolder {
    std::string fullPath;
    std::string bookPath;
};

std::string withoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && platform::isSeparator(path.back())) path.pop_back();
    return path;
}

std::string joined(const std::string& folder, const std::string& name) {
    if (!folder.empty() && platform::isSeparator(folder.back())) return folder + name;
    return folder + platform::kSeparator + name;
}

}  // namespace

FolderWalker::FolderWalker(std::string root, std::string excludedFile)
    : root_(withoutTrailingSeparators(std::move(root))),
      excludedFile_(std::move(excludedFile)),
      excludedName_(excludedFile_.empty() ? std::string() : platform::fileNameOf(excludedFile_)) {}

bool FolderWalker::isExcluded(const std::string& name, const std::string& fullPath) const {
    // The cheap name test first: identity needs two file-system queries.
    if (excludedName_.empty() || name != excludedName_) return false;
    std::error_code error;
    return fs::equivalent(fullPath, excludedFile_, error);
}

void FolderWalker::walk(const Callback& callback) const {
    if (!callback || root_.empty()) return;
    std::deque<PendingFolder> queue;
    queue.push_back({root_, std::string()});
    while (!queue.empty()) {
        const PendingFolder folder = std::move(queue.front());
        queue.pop_front();
        std::error_code error;
        fs::directory_iterator entries(folder.fullPath, error);
        for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
            const fs::directory_entry& entry = *entries;
            const std::string name = entry.path().filename().string();
            if (name.find('\\') != std::string::npos) continue;
            const std::string fullPath = joined(folder.fullPath, name);
            const std::string bookPath = folder.bookPath + '\\' + name;
            std::error_code typeError;
            if (entry.is_directory(typeError)) {
                if (!entry.is_symlink(typeError)) queue.push_back({fullPath, bookPath});
                continue;
            }
            if (!entry.is_regular_file(typeError) || isExcluded(name, fullPath)) continue;
            if (!callback(fullPath, bookPath)) return;
        }
    }
}

}  // namespace engine
