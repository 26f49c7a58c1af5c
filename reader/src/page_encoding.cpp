/*
 * Passes a page that declares a character set through unchanged; the bytes of others go through
 * pageToUtf8 and are labelled UTF-8.
 */
#include "page_encoding.h"

namespace reader {

ServedPage servePage(const QByteArray& html, std::string_view codePage) {
    const std::string_view bytes(html.constData(), static_cast<std::size_t>(html.size()));
    if (!html::declaredCharset(bytes).empty()) return {QByteArrayLiteral("text/html"), html};
    return {QByteArrayLiteral("text/html;charset=utf-8"),
            QByteArray::fromStdString(html::pageToUtf8(bytes, codePage).text)};
}

}  // namespace reader
