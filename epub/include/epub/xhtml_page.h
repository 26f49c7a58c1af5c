#pragma once
// One HTML page as an EPUB content document: read as the HTML5 parser reads
// it and written out as well-formed XHTML in UTF-8, with every reference to
// a file the archive renames rewritten. A plain page, one the parser would
// only nest, is read in one pass that gives the very same XHTML; any other
// goes through the parser's tree. What the package document needs to know
// about the page comes with it.

#include "platform/expected.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace epub {

// The archive path of every file the archive renames, by its path in the
// source folder; both relative, with '/' between names.
using PageRenames = std::unordered_map<std::string, std::string>;

struct PageFacts {
    std::string title;             // the text of <title>, spaces collapsed
    std::string language;          // the lang of <html>, or empty
    bool scripted = false;         // scripts, event handlers or forms
    bool svg = false;              // SVG written into the page
    bool remoteResources = false;  // media, styles or scripts loaded from the web
    // Pictures from the web, which EPUB cannot show: each became a link to
    // the picture, captioned with its alternative text.
    std::vector<std::string> remotePictures;
};

struct XhtmlPage {
    std::string xhtml;
    PageFacts facts;
};

// `bytes` is the page found at `pagePath` (relative to the source folder),
// read into UTF-8 by the reader's rule (html/page_encoding.h). A failure
// when the page exceeds the parser's size bound or budget.
platform::Expected<XhtmlPage> convertToXhtml(std::string_view bytes, std::string_view pagePath,
                                             const PageRenames& renames);

// The part of `url` before its query or fragment resolved against the folder
// of `fromPath` (or the book's root, for a path that starts with '/'), with
// %-escapes decoded: the path a local reference leads to, or nullopt for a
// reference that leaves the folder, names a scheme or a host.
std::optional<std::string> resolveReference(std::string_view url, std::string_view fromPath);

}  // namespace epub
