#pragma once
// FolderWalker: delivers every file below a folder, breadth-first: all files
// of a folder in the order the file system lists them, then the files of its
// sub-folders in the order the sub-folders were met. Nothing is sorted.

#include <functional>
#include <string>

namespace engine {

class FolderWalker {
public:
    // `fullPath` is the folder joined with the file's path below it;
    // `bookPath` is that path below the folder with a leading backslash and
    // backslash separators ("\img\logo.gif"). Returning false ends the walk.
    using Callback = std::function<bool(const std::string& fullPath, const std::string& bookPath)>;

    // `excludedFile` (may be empty) is left out wherever it appears, matched by
    // file identity: the book being written must never pack itself.
    FolderWalker(std::string root, std::string excludedFile);

    // Folders that cannot be listed are skipped. Symbolic links to folders are
    // not followed (a link loop cannot trap the walk); links to files are
    // files. Only regular files are delivered: devices and pipes could block
    // or never end when read. A name holding a backslash has no book path
    // and is passed over.
    void walk(const Callback& callback) const;

private:
    bool isExcluded(const std::string& name, const std::string& fullPath) const;

    std::string root_;
    std::string excludedFile_;
    std::string excludedName_;
};

}  // namespace engine
