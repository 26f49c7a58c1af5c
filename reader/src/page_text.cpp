/*
 * Turns a page's bytes into its title and readable text by converting between Qt's types and those
 * of the html functions, which do the decoding and parsing.
 */
#include "page_text.h"

#include "html/page_encoding.h"
#include "html/page_text.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace reader {
namespace {

// Borrows the array's bytes, so the view must not outlive it.
std::string_view viewOf(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text); }

// The page as the parser reads it: UTF-8, without a byte-order mark.
std::string asUtf8(const QByteArray& html) { return html::pageToUtf8(viewOf(html)).text; }

}  // namespace

QString extractPageTitle(const QByteArray& html) {
    return fromUtf8(html::readPageTitle(viewOf(html)));
}

platform::Expected<PageText> extractPageText(const QByteArray& html) {
    const platform::Expected<html::Document> page = html::parse(asUtf8(html));
    if (!page) return platform::Failure{page.reason()};
    QString content = fromUtf8(html::visibleText(*page, html::Furniture::leftOut));
    // Leftovers such as "| |" hold no letter or digit and count as nothing to read, so the text is
    // taken again with the furniture in.
    if (std::none_of(content.cbegin(), content.cend(),
                     [](QChar c) { return c.isLetterOrNumber(); }))
        content = fromUtf8(html::visibleText(*page));
    return PageText{fromUtf8(html::titleOf(*page)), std::move(content)};
}

}  // namespace reader
