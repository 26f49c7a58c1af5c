#include "platform/path.h"

#include "platform/book_output.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool hasDrive(std::string_view path) {
    return path.size() >= 2 && isDriveLetter(path[0]) && path[1] == ':';
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// One leading separator means the root of the current drive; two start a
// network path.
bool isRootRelative(std::string_view path) {
    return !path.empty() && isSeparator(path[0]) && !(path.size() > 1 && isSeparator(path[1]));
}

// A path taken apart: its root as written ("", "/", "C:", "C:/",
// "//server/share", normalised to the host separator) and its components.
struct SplitPath {
    std::string root;
    std::vector<std::string_view> components;
};

// Length of the root at the front of `path`, or 0 for a relative path.
std::size_t rootLength(std::string_view path) {
    if (hasDrive(path)) return path.size() > 2 && isSeparator(path[2]) ? 3 : 2;
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        // A network root: two separators, the server and the share.
        std::size_t end = 2;
        for (int part = 0; part < 2 && end < path.size(); ++part) {
            while (end < path.size() && !isSeparator(path[end])) ++end;
            if (part == 0 && end < path.size()) ++end;
        }
        return end;
    }
    return !path.empty() && isSeparator(path[0]) ? 1 : 0;
}

std::string normalisedRoot(std::string_view root) {
    std::string result(root);
    std::replace_if(result.begin(), result.end(), isSeparator, kSeparator);
    return result;
}

// Splits `path` and resolves "." and ".."; ".." never climbs above a root,
// and leading ".." of a relative path are kept.
SplitPath splitPath(std::string_view path) {
    const std::size_t rootEnd = rootLength(path);
    SplitPath split{normalisedRoot(path.substr(0, rootEnd)), {}};
    const bool rooted = !split.root.empty();
    std::size_t pos = rootEnd;
    while (pos < path.size()) {
        std::size_t end = pos;
        while (end < path.size() && !isSeparator(path[end])) ++end;
        const std::string_view component = path.substr(pos, end - pos);
        pos = end + 1;
        if (component.empty() || component == ".") continue;
        if (component == "..") {
            if (!split.components.empty() && split.components.back() != "..")
                split.components.pop_back();
            else if (!rooted)
                split.components.push_back(component);
            continue;
        }
        split.components.push_back(component);
    }
    return split;
}

std::string joinComponents(std::string result, const std::vector<std::string_view>& components,
                           std::size_t first) {
    for (std::size_t i = first; i < components.size(); ++i) {
        // "C:" alone is the current folder of that drive: "C:x" stays as is.
        const bool driveOnly = result.size() == 2 && hasDrive(result);
        if (!result.empty() && result.back() != kSeparator && !driveOnly) result += kSeparator;
        result += components[i];
    }
    return result;
}

std::string canonical(std::string_view path) {
    const SplitPath split = splitPath(path);
    std::string result = joinComponents(split.root, split.components, 0);
    if (result.empty() && !path.empty()) return ".";
    return result;
}

bool sameRoot(std::string_view a, std::string_view b) {
    // Drive letters name the same drive in either case.
    if (hasDrive(a) && hasDrive(b))
        return asciiLower(a[0]) == asciiLower(b[0]) && a.substr(1) == b.substr(1);
    return sameFileName(a, b);
}

// Position just after the last separator (or the root), where the last
// component begins.
std::size_t lastComponentStart(std::string_view path) {
    const std::size_t rootEnd = rootLength(path);
    std::size_t pos = path.size();
    while (pos > rootEnd && !isSeparator(path[pos - 1])) --pos;
    return pos;
}

}  // namespace

bool isFullPath(std::string_view path) {
    if (hasDrive(path)) return path.size() > 2 && isSeparator(path[2]);
    return !path.empty() && isSeparator(path[0]);
}

std::string combinePath(std::string_view folder, std::string_view part) {
    if (part.empty()) return folder.empty() ? std::string() : canonical(folder);
    if (folder.empty() || isFullPath(part)) {
        // A part that starts at the root of the current drive keeps the
        // folder's drive.
        if (isRootRelative(part) && hasDrive(folder))
            return canonical(std::string(folder.substr(0, 2)) + std::string(part));
        return canonical(part);
    }
    std::string joined(folder);
    joined += kSeparator;
    joined += part;
    return canonical(joined);
}

std::string removeFileName(std::string_view path) {
    const std::size_t rootEnd = rootLength(path);
    std::size_t cut = lastComponentStart(path);
    if (cut > rootEnd) --cut;  // drop the separator too, but never the root's own
    return std::string(path.substr(0, cut));
}

std::string fileNameOf(std::string_view path) {
    return std::string(path.substr(lastComponentStart(path)));
}

std::string extensionOf(std::string_view path) {
    const std::string_view name = path.substr(lastComponentStart(path));
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

std::string relativePath(std::string_view fromFolder, std::string_view toFile) {
    if (fromFolder.empty() || toFile.empty()) return {};
    const SplitPath from = splitPath(fromFolder);
    const SplitPath to = splitPath(toFile);
    if (!sameRoot(from.root, to.root)) return {};

    std::size_t common = 0;
    while (common < from.components.size() && common < to.components.size() &&
           from.components[common] != ".." &&
           sameFileName(from.components[common], to.components[common]))
        ++common;
    // Two relative paths have no root, so they must at least share their
    // first component to be related.
    if (from.root.empty() && common == 0) return {};

    std::string result;
    if (common == from.components.size()) {
        result = ".";
    } else {
        for (std::size_t i = common; i < from.components.size(); ++i) {
            if (!result.empty()) result += kSeparator;
            result += "..";
        }
    }
    return joinComponents(std::move(result), to.components, common);
}

std::optional<std::string> pathBelowFolder(std::string_view folder, std::string_view path) {
    // Inside, the relative path is "." and a separator, then at least a name.
    const std::string relative = relativePath(folder, path);
    if (relative.size() < 3 || relative[0] != '.' || !isSeparator(relative[1])) return std::nullopt;
    return relative.substr(2);
}

bool sameFileName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (isSeparator(a[i]) && isSeparator(b[i])) continue;
#if defined(_WIN32)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
#else
        if (a[i] != b[i]) return false;
#endif
    }
    return true;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return asciiLower(x) == asciiLower(y);
           });
}

std::string bookOutputPath(std::string_view folder, std::string_view fileName,
                           bool selfExecutable) {
    const std::string_view extension = selfExecutable ? ".exe" : ".ebk";
    std::string path = combinePath(folder, fileName);
    const bool named =
        fileName.size() >= extension.size() &&
        equalsIgnoringCase(fileName.substr(fileName.size() - extension.size()), extension);
    if (!named) path += extension;
    return path;
}

}  // namespace platform
