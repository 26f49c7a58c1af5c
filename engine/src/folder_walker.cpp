#include "folder_walker.h"

#include "package/zpk_format.h"
#include "platform/file_io.h"
#include "platform/path.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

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

std::string joined(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (path.empty() || !platform::isSeparator(path.back())) path += platform::kSeparator;
    return path.append(name);
}

// The names met in one folder, by folded hash, in one flat table: a folder
// of 100,000 files costs no allocation per name and little cache.
class FoldedNames {
public:
    // False when a name of the same folded hash was met before.
    bool insert(std::string_view name) {
        // 0 marks a free slot: a hash of 0 is kept as 1.
        const std::uint64_t hash = std::max<std::uint64_t>(package::zpkFoldedNameHash(name), 1);
        if ((used_ + 1) * 2 > slots_.size()) grow();
        std::uint64_t* slot = find(slots_, hash);
        if (*slot == hash) return false;
        *slot = hash;
        ++used_;
        return true;
    }

private:
    static std::uint64_t* find(std::vector<std::uint64_t>& slots, std::uint64_t hash) {
        const std::size_t mask = slots.size() - 1;
        std::size_t at = static_cast<std::size_t>(hash) & mask;
        while (slots[at] != 0 && slots[at] != hash) at = (at + 1) & mask;
        return &slots[at];
    }

    void grow() {
        std::vector<std::uint64_t> larger(std::max<std::size_t>(64, slots_.size() * 2), 0);
        for (const std::uint64_t hash : slots_) {
            if (hash != 0) *find(larger, hash) = hash;
        }
        slots_ = std::move(larger);
    }

    std::vector<std::uint64_t> slots_;
    std::size_t used_ = 0;
};

// The entry of `folder`, of the same kind, met before `name` whose name
// differs from it in letter case only; nullopt when there is none (two names
// whose hashes only happen to be equal).
std::optional<std::string> caseTwinBefore(const std::string& folder, std::string_view name,
                                          bool isFolder) {
    const platform::FileKind sameKind =
        isFolder ? platform::FileKind::folder : platform::FileKind::regular;
    std::optional<std::string> twin;
    platform::listFolder(folder, [&](std::string_view other, platform::FileKind kind) {
        if (other == name) return false;
        if (kind == sameKind && package::zpkNamesEqual(other, name)) twin = other;
        return !twin;
    });
    return twin;
}

}  // namespace

FolderWalker::FolderWalker(std::string root, std::vector<std::string> excludedFiles)
    : root_(withoutTrailingSeparators(std::move(root))), excludedFiles_(std::move(excludedFiles)) {
    for (const std::string& file : excludedFiles_)
        excludedNames_.push_back(platform::fileNameOf(file));
}

bool FolderWalker::isExcluded(std::string_view name, const std::string& fullPath) const {
    // The cheap name test first: identity needs two file-system queries.
    for (std::size_t i = 0; i < excludedFiles_.size(); ++i) {
        if (name != excludedNames_[i]) continue;
        const std::optional<platform::FileIdentity> identity = platform::fileIdentity(fullPath);
        if (identity && identity == platform::fileIdentity(excludedFiles_[i])) return true;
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
        // Names met in this folder, by kind: the book keeps one of two that
        // differ in case only.
        FoldedNames files;
        FoldedNames folders;
        bool ended = false;
        // Handles one entry; false ends the walk.
        const auto visit = [&](std::string_view name, platform::FileKind kind) {
            std::string fullPath = joined(folder.fullPath, name);
            if (kind != platform::FileKind::folder && kind != platform::FileKind::regular) {
                return report(kind == platform::FileKind::missing ? WalkProblem::Kind::unreadable
                                                                  : WalkProblem::Kind::notRegular,
                              std::move(fullPath));
            }
            const bool isFolder = kind == platform::FileKind::folder;
            if (!isFolder && isExcluded(name, fullPath)) return true;
            if (package::zpkCheckName(name) != package::ZpkNameProblem::none)
                return report(WalkProblem::Kind::badName, std::move(fullPath));
            if (!(isFolder ? folders : files).insert(name)) {
                if (const auto twin = caseTwinBefore(folder.fullPath, name, isFolder)) {
                    return report(WalkProblem::Kind::caseTwins, std::move(fullPath),
                                  joined(folder.fullPath, *twin));
                }
            }
            std::string bookPath = folder.bookPath;
            bookPath.append(1, '\\').append(name);
            if (isFolder) {
                const std::optional<platform::FileIdentity> identity =
                    platform::fileIdentity(fullPath);
                if (identity && !isAncestor(folder.ancestors.get(), *identity)) {
                    queue.push_back({std::move(fullPath), std::move(bookPath), folder.depth + 1,
                                     std::make_shared<Ancestor>(*identity, folder.ancestors)});
                }
                return true;
            }
            if (folder.depth > package::kZpkMaxNesting)
                return report(WalkProblem::Kind::tooDeep, std::move(fullPath));
            return callback(std::move(fullPath), std::move(bookPath));
        };
        const bool listed = platform::listFolder(
            folder.fullPath, [&](std::string_view name, platform::FileKind kind) {
                ended = !visit(name, kind);
                return !ended;
            });
        if (ended) return;
        if (!listed && folder.depth > 0 && !report(WalkProblem::Kind::unreadable, folder.fullPath))
            return;
    }
}

}  // namespace engine
