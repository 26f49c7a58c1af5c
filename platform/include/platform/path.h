#pragma once
// Path strings as the shell handles them: both separators are accepted on
// input, results use the host's separator. File-name comparison follows the
// host (case-sensitive here, case-insensitive on Windows).

#include "platform/export.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

#if defined(_WIN32)
inline constexpr char kSeparator = '\\';
#else
inline constexpr char kSeparator = '/';
#endif

constexpr bool isSeparator(char c) { return c == '/' || c == '\\'; }

// "/x", "\x" and drive paths "C:\x" are full paths.
QB_PLATFORM_API bool isFullPath(std::string_view path);
// Joins folder and part; a part that is a full path replaces the folder.
// "." and ".." components are resolved; separators become the host's.
QB_PLATFORM_API std::string combinePath(std::string_view folder, std::string_view part);
// The path without its last component ("/a/b.htm" -> "/a"; "/a" -> "/").
QB_PLATFORM_API std::string removeFileName(std::string_view path);
// The last component ("/a/b.htm" -> "b.htm").
QB_PLATFORM_API std::string fileNameOf(std::string_view path);
// The last component's text from its last dot on (".htm"), empty without a dot.
QB_PLATFORM_API std::string extensionOf(std::string_view path);
// The path of a file relative to a folder: "./sub/a.htm" inside the folder,
// "../x/a.htm" outside it, empty when the two share no root or either is
// empty.
QB_PLATFORM_API std::string relativePath(std::string_view fromFolder, std::string_view toFile);
// The part of `path` below `folder` ("sub/a.htm" for "/book/sub/a.htm" in
// "/book"), or none when the path does not lie below the folder. The rule of
// every "inside the folder" check: paths are compared as relativePath
// compares them (by their text, "." and ".." resolved, no link followed), and
// the folder itself does not lie below itself.
QB_PLATFORM_API std::optional<std::string> pathBelowFolder(std::string_view folder,
                                                           std::string_view path);
// Compares two file names (or paths) the way the host's file system does.
QB_PLATFORM_API bool sameFileName(std::string_view a, std::string_view b);
// ASCII case-insensitive equality, for names the format compares that way.
QB_PLATFORM_API bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform
