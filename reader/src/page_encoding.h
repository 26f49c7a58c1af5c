#pragma once
// A book page as the web view gets it. How its bytes are read is the html
// room's rule (html/page_encoding.h).

#include "html/page_encoding.h"

#include <QByteArray>

#include <string_view>

namespace reader {

struct ServedPage {
    QByteArray mimeType;
    QByteArray bytes;
};

// The web view reads a page that names its character set itself, and would
// guess at one that does not: such a page goes out as UTF-8 and says so.
ServedPage servePage(const QByteArray& html, std::string_view codePage = html::bookCodePage());

}  // namespace reader
