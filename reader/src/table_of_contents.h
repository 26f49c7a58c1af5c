#pragma once
// The author's table of contents, read from the project document that the
// book carries: the `toc` element under the root, one element per entry,
// nested to any depth.

#include <QString>

#include <string>
#include <vector>

namespace reader {

struct TocEntry {
    QString caption;
    QString link;  // as the author stored it; empty for a grouping entry
    std::vector<TocEntry> children;
};

// The entries of the document's `toc` element; empty when the document is
// missing, malformed or has no table.
std::vector<TocEntry> readTableOfContents(const std::string& documentXml);

}  // namespace reader
