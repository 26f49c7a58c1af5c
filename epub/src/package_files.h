#pragma once
// The files an EPUB adds to the book's own: the container document, the
// package document, the navigation document and the NCX of older readers.

#include <string>
#include <vector>

namespace epub {

struct ManifestItem {
    std::string href;  // archive path, '/' between names, not yet %-escaped
    std::string mediaType;
    std::string properties;  // space-separated; empty for none
    bool inSpine = false;
    bool linear = true;
};

struct BookMetadata {
    std::string identifier;  // urn:uuid:...
    std::string title;
    std::string creator;
    std::string language;
    std::string description;
    std::string rights;
    std::string modified;  // CCYY-MM-DDThh:mm:ssZ
};

// One entry of the table of contents; `href` (archive path and fragment,
// %-escaped) empty for a grouping entry.
struct NavEntry {
    std::string caption;
    std::string href;
    std::vector<NavEntry> children;
};

// The %-escaped form of an archive path, fit for an href.
std::string escapeHref(const std::string& path);

std::string containerDocument(const std::string& packagePath);
// `items` in manifest order; spine items in spine order by `spine`
// (indexes into items); `coverIndex` the cover picture or -1; `ncxIndex` the
// NCX.
std::string packageDocument(const BookMetadata& metadata, const std::vector<ManifestItem>& items,
                            const std::vector<std::size_t>& spine, int coverIndex,
                            std::size_t ncxIndex);
std::string navigationDocument(const std::string& title, const std::string& language,
                               const std::vector<NavEntry>& toc);
std::string ncxDocument(const BookMetadata& metadata, const std::vector<NavEntry>& toc);

}  // namespace epub
