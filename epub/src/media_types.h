#pragma once
// The media type of a file in an EPUB, by its extension, and what reading
// systems make of it.

#include <string>
#include <string_view>

namespace epub {

// "application/octet-stream" for an extension EPUB knows no type for.
std::string mediaTypeOf(std::string_view path);
// Whether every reading system shows or uses files of this type (the core
// media types); others are carried but not shown.
bool isCoreMediaType(std::string_view mediaType);
// Whether files of this type are compressed already, so that deflate would
// only cost time.
bool isCompressedKind(std::string_view mediaType);

}  // namespace epub
