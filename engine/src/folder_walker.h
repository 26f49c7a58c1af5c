#pragma once
// FolderWalker: delivers every file below a folder, breadth-first: all files
// of a folder in the order the file system lists them, then the files of its
// sub-folders in the order the sub-folders were met. Nothing is sorted.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Something below the folder that cannot go into a book as it is.
struct WalkProblem {
    enum class Kind {
        // The compilation must fail: a book without the file would be
        // reported as complete.
        badName,    // a name the book format cannot carry
        caseTwins,  // two names of one folder that differ only in letter case
        tooDeep,    // a file below more folders than a book can hold
        // Left out of the book and named to the author.
        notRegular,  // a pipe, socket or device
        unreadable,  // a folder that cannot be listed, a link that leads nowhere
    };

    bool endsCompilation() const { return kind <= Kind::tooDeep; }

    Kind kind;
    std::string path;
    std::string otherPath;  // caseTwins: the name met first
};

class FolderWalker {
public:
    // `fullPath` is the folder joined with the file's path below it;
    // `bookPath` is that path below the folder with a leading backslash and
    // backslash separators ("\img\logo.gif"); both end with the file's name.
    // The callback may keep them. Returning false ends the walk.
    using Callback = std::function<bool(std::string fullPath, std::string bookPath)>;
    // Told of every problem met; returning false ends the walk.
    using ProblemCallback = std::function<bool(const WalkProblem& problem)>;

    // `excludedFiles` are left out wherever they appear, matched by file
    // identity: the book being written (and the one it replaces) must never
    // pack itself.
    FolderWalker(std::string root, std::vector<std::string> excludedFiles);

    // Symbolic links are followed, to folders too; a folder met again below
    // itself (a link loop) is not entered twice. Only regular files are
    // delivered: devices and pipes could block or never end when read. A
    // root that cannot be listed delivers nothing and is no problem.
    void walk(const Callback& callback, const ProblemCallback& problems = {}) const;

private:
    bool isExcluded(std::string_view name, const std::string& fullPath) const;

    std::string root_;
    std::vector<std::string> excludedFiles_;
    std::vector<std::string> excludedNames_;  // the last component of each
};

}  // namespace engine
