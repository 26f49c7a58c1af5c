#include "folder_walker.h"

#include "package/zpk_format.h"
#include "platform/file_io.h"
#include "platform/path.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <system_error>
#include <unordered_map>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The folders from the root down to a queued folder, by identity, so that a
// link back up is recognised. Shared by every folder queued below it.
struct Ancestor {
    platform::FileIdentity identity;
    std::shared_ptr<const Ancestor> parent;
};

bool isAncestor(const Ancestor* ancestor, const platform::FileIdentity& identity) {
    for (; ancestor; ancestor = ancestor->parent.get()) {
        if (ancestor->identity == identity) return true;
    }
    return false;
}

struct PendingFolder {
    std::string fullPath;
    std::string bookPath;
    int depth = 0;  // folders between the root and this one, itself included
    std::shared_ptr<const Ancestor> ancestors;
};

std::string withoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && platform::isSeparator(path.back())) path.pop_back();
    return path;
}

std::string joined(const std::string& folder, const std::string& name) {
    if (!folder.empty() && platform::isSeparator(folder.back())) return folder + name;
    return folder + platform::kSeparator + name;
}

// The name with ASCII letters folded, as the book format compares names.
std::string foldedName(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
    return name;
}

}  // namespace

FolderWalker::FolderWalker(std::string root, std::vector<std::string> excludedFiles)
    : root_(withoutTrailingSeparators(std::move(root))), excludedFiles_(std::move(excludedFiles)) {
    for (const std::string& file : excludedFiles_)
        excludedNames_.push_back(platform::fileNameOf(file));
}

bool FolderWalker::isExcluded(const std::string& name, const std::string& fullPath) const {
    // The cheap name test first: identity needs two file-system queries.
    for (std::size_t i = 0; i < excludedFiles_.size(); ++i) {
        std::error_code error;
        if (name == excludedNames_[i] && fs::equivalent(fullPath, excludedFiles_[i], error)) {
            return true;
        }
    }
    return false;
}

void FolderWalker::walk(const Callback& callback, const ProblemCallback& problems) const {
    if (!callback || root_.empty()) return;
    const auto report = [&](WalkProblem::Kind kind, std::string path, std::string other = {}) {
        return !problems || problems(WalkProblem{kind, std::move(path), std::move(other)});
    };
    const std::optional<platform::FileIdentity> rootIdentity = platform::fileIdentity(root_);
    if (!rootIdentity) return;
    std::deque<PendingFolder> queue;
    queue.push_back({root_, std::string(), 0, std::make_shared<Ancestor>(*rootIdentity, nullptr)});
    while (!queue.empty()) {
        const PendingFolder folder = std::move(queue.front());
        queue.pop_front();
        std::error_code error;
        fs::directory_iterator entries(folder.fullPath, error);
        if (error && folder.depth > 0 && !report(WalkProblem::Kind::unreadable, folder.fullPath)) {
            return;
        }
        // Names met in this folder, folded, by kind: the book keeps one of
        // two that differ in case only. Short names need no allocation.
        std::unordered_map<std::string, std::string> files;
        std::unordered_map<std::string, std::string> folders;
        for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
            const fs::directory_entry& entry = *entries;
            const std::string name = entry.path().filename().string();
            std::string fullPath = joined(folder.fullPath, name);
            // Types come from the listing; only links cost a query, and one
            // more query tells a dangling link from a pipe or device.
            std::error_code typeError;
            const bool isFolder = entry.is_directory(typeError);
            if (!isFolder && !entry.is_regular_file(typeError)) {
                std::error_code existsError;
                const bool exists = entry.exists(existsError);
                if (!report(exists ? WalkProblem::Kind::notRegular : WalkProblem::Kind::unreadable,
                            fullPath)) {
                    return;
                }
                continue;
            }
            if (!isFolder && isExcluded(name, fullPath)) continue;
            if (package::zpkCheckName(name) != package::ZpkNameProblem::none) {
                if (!report(WalkProblem::Kind::badName, fullPath)) return;
                continue;
            }
            auto& seen = isFolder ? folders : files;
            if (const auto [twin, added] = seen.emplace(foldedName(name), name); !added) {
                if (!report(WalkProblem::Kind::caseTwins, fullPath,
                            joined(folder.fullPath, twin->second))) {
                    return;
                }
                continue;
            }
            std::string bookPath = folder.bookPath + '\\' + name;
            if (isFolder) {
                const std::optional<platform::FileIdentity> identity =
                    platform::fileIdentity(fullPath);
                if (identity && !isAncestor(folder.ancestors.get(), *identity)) {
                    queue.push_back({std::move(fullPath), std::move(bookPath), folder.depth + 1,
                                     std::make_shared<Ancestor>(*identity, folder.ancestors)});
                }
                continue;
            }
            if (folder.depth > package::kZpkMaxNesting) {
                if (!report(WalkProblem::Kind::tooDeep, fullPath)) return;
                continue;
            }
            if (!callback(std::move(fullPath), std::move(bookPath))) return;
        }
    }
}

}  // namespace engine
