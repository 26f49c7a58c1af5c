#pragma once
// The one rule for "the file exists" and "the folder exists": the path leads
// (links followed) to a regular file, or to a folder. An empty path leads to
// nothing; a pipe, socket or device is neither.

#include "platform/file_io.h"

#include <string>

namespace platform {

inline bool isRegularFile(const std::string& path) { return fileKind(path) == FileKind::regular; }
inline bool isFolder(const std::string& path) { return fileKind(path) == FileKind::folder; }

}  // namespace platform
