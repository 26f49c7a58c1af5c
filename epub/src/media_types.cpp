/*
 * Answers questions about media types from one constant table. A path is matched by its extension
 * to find a type, and a type is matched in the same table to find its flags, so the first answer
 * can be passed on to the other two functions. A type without a row, such as the fallback
 * application/octet-stream, gets false for both flags.
 */
#include "media_types.h"

#include "text.h"

#include <cctype>

namespace epub {

namespace {

struct Kind {
    const char* extension;
    const char* mediaType;
    bool core;
    bool compressed;
};

// Two extensions may share a type (jpg and jpeg, htm and html). A search by type stops at the
// first of them, so rows of one type must carry the same flags.
constexpr Kind kKinds[] = {
    {"xhtml", "application/xhtml+xml", true, false},
    {"css", "text/css", true, false},
    {"js", "text/javascript", true, false},
    {"gif", "image/gif", true, true},
    {"jpg", "image/jpeg", true, true},
    {"jpeg", "image/jpeg", true, true},
    {"png", "image/png", true, true},
    {"svg", "image/svg+xml", true, false},
    {"mp3", "audio/mpeg", true, true},
    {"m4a", "audio/mp4", true, true},
    {"mp4", "video/mp4", false, true},
    {"ttf", "application/font-sfnt", true, false},
    {"otf", "application/vnd.ms-opentype", true, false},
    {"woff", "application/font-woff", true, true},
    {"woff2", "font/woff2", true, true},
    {"smil", "application/smil+xml", true, false},
    {"pls", "application/pls+xml", true, false},
    {"ncx", "application/x-dtbncx+xml", true, false},
    {"webp", "image/webp", false, true},
    {"ico", "image/vnd.microsoft.icon", false, false},
    {"bmp", "image/bmp", false, false},
    {"txt", "text/plain", false, false},
    {"xml", "application/xml", false, false},
    {"json", "application/json", false, false},
    {"pdf", "application/pdf", false, true},
    {"zip", "application/zip", false, true},
    {"gz", "application/gzip", false, true},
    {"htm", "text/html", false, false},
    {"html", "text/html", false, false},
};

const Kind* kindOf(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "v1.2/cover" has no extension, though it
    // has a dot.
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) {
        return nullptr;
    }
    const std::string extension = lower(path.substr(dot + 1));
    for (const Kind& kind : kKinds) {
        if (extension == kind.extension) return &kind;
    }
    return nullptr;
}

// The comparison is exact: capitals or an added "; charset=utf-8" find no row.
const Kind* kindOfType(std::string_view mediaType) {
    for (const Kind& kind : kKinds) {
        if (mediaType == kind.mediaType) return &kind;
    }
    return nullptr;
}

}  // namespace

std::string mediaTypeOf(std::string_view path) {
    const Kind* kind = kindOf(path);
    return kind ? kind->mediaType : "application/octet-stream";
}

bool isCoreMediaType(std::string_view mediaType) {
    const Kind* kind = kindOfType(mediaType);
    return kind && kind->core;
}

bool isCompressedKind(std::string_view mediaType) {
    const Kind* kind = kindOfType(mediaType);
    return kind && kind->compressed;
}

}  // namespace epub
