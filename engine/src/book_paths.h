#pragma once
// Where things go: the output folder, the book file's path, and book paths
// (a file's path relative to the source folder, starting with a backslash).

#include "compile_settings.h"

#include <optional>
#include <string>

namespace engine {

// Creates the folder level by level unless something exists at the path.
// True when the path exists afterwards (as anything that existed before, or
// as a folder).
bool EnsureFolder(const std::string& folder);

// The book path of `file` ("\img\logo.gif"), or nullopt when the file does not
// lie inside the source folder. File names compare as the host's file system
// does (case-sensitive here). An empty file name has no book path.
std::optional<std::string> MakeBookPath(const std::string& sourceFolder, const std::string& file);

// A book file name names a file in the output folder, nowhere else: it is
// not empty, holds no slash or backslash, and is neither "." nor "..".
bool isBookFileName(const std::string& name);

}  // namespace engine
