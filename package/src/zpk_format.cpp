/*
 * Rules for names and paths inside a package, plus the byte mask laid over file contents.
 * zpkCheckName judges one path component; zpkSplitPath cuts a path into components, and
 * zpkStorablePath applies the check to each of them. zpkNamesEqual and zpkFoldedNameHash fold case
 * in the same way, which a hash lookup by name depends on. The functions share no state.
 */
#include "package/zpk_format.h"

#include <algorithm>
#include <cstring>

namespace package {

namespace {

bool isControlByte(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

char foldAsciiCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

}  // namespace

// XOR with the same mask undoes itself, so one call masks and a second unmasks, in place. Nineteen
// bytes go through as two words and then three single bytes.
void zpkApplyContentMask(void* bytes, std::size_t length) {
    // Eight bytes at a time: the mask is on the path of every stored byte.
    constexpr std::uint64_t kWideMask = 0x0101010101010101ULL * kZpkContentMask;
    auto* at = static_cast<unsigned char*>(bytes);
    for (; length >= sizeof(std::uint64_t);
         length -= sizeof(std::uint64_t), at += sizeof(std::uint64_t)) {
        std::uint64_t word;
        // Copied with memcpy, not read through a cast pointer, since the buffer may have any
        // alignment.
        std::memcpy(&word, at, sizeof word);
        word ^= kWideMask;
        std::memcpy(at, &word, sizeof word);
    }
    for (; length > 0; --length, ++at) *at ^= kZpkContentMask;
}

ZpkNameProblem zpkCheckName(std::string_view name) {
    if (name.empty()) return ZpkNameProblem::empty;
    if (name == "." || name == "..") return ZpkNameProblem::dotName;
    if (name.find_first_of("/\\") != std::string_view::npos) return ZpkNameProblem::separator;
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return isControlByte(static_cast<unsigned char>(c)); })) {
        return ZpkNameProblem::controlByte;
    }
    if (static_cast<unsigned char>(name.front()) == 0xFF) return ZpkNameProblem::reservedFirstByte;
    return ZpkNameProblem::none;
}

std::vector<std::string_view> zpkSplitPath(std::string_view path) {
    std::vector<std::string_view> components;
    std::size_t start = 0;
    while (start < path.size()) {
        // With no separator left, npos is cut to the path's size and the loop ends after this
        // piece. Empty pieces are dropped: "/a//b/" gives "a" and "b". The views point into the
        // caller's path.
        const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
        if (end > start) components.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return components;
}

bool zpkStorablePath(std::string_view path) {
    const std::vector<std::string_view> components = zpkSplitPath(path);
    const std::size_t folders = components.empty() ? 0 : components.size() - 1;
    return !components.empty() && folders <= static_cast<std::size_t>(kZpkMaxNesting) &&
           std::all_of(components.begin(), components.end(), [](std::string_view name) {
               return zpkCheckName(name) == ZpkNameProblem::none;
           });
}

const char* zpkDescribe(ZpkNameProblem problem) {
    switch (problem) {
    case ZpkNameProblem::none: return "a valid name";
    case ZpkNameProblem::empty: return "an empty name";
    case ZpkNameProblem::dotName: return "the name \".\" or \"..\"";
    case ZpkNameProblem::separator: return "a name holding a path separator";
    case ZpkNameProblem::controlByte: return "a name holding a control byte";
    case ZpkNameProblem::reservedFirstByte: return "a name starting with byte 0xFF";
    }
    return "an invalid name";
}

bool zpkNamesEqual(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return foldAsciiCase(x) == foldAsciiCase(y); });
}

// 64-bit FNV-1a over the folded bytes. Names equal under zpkNamesEqual must hash alike, so both
// have to keep the same folding.
std::uint64_t zpkFoldedNameHash(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(foldAsciiCase(c))) * 1099511628211ULL;
    return hash;
}

}  // namespace package
