#include "page_text.h"

#include "page_encoding.h"

#include "html/page_text.h"

#include <QStringConverter>

#include <string_view>

namespace reader {
namespace {

// The page as the parser reads it: UTF-8, without a byte-order mark. Most
// pages are in it already.
QByteArray asUtf8(const QByteArray& html) {
    const QByteArray charset = declaredCharset(html);
    const bool utf8 = charset.isEmpty() ? QByteArrayView(html).isValidUtf8()
                                        : QStringConverter::encodingForName(charset.constData()) ==
                                              QStringConverter::Utf8;
    if (!utf8) return decodePage(html).toUtf8();
    return html.startsWith("\xef\xbb\xbf") ? html.sliced(3) : html;
}

std::string_view viewOf(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text); }

}  // namespace

QString extractPageTitle(const QByteArray& html) {
    // Only the bytes up to the title's end are decoded and parsed.
    const QByteArray head = html.first(static_cast<qsizetype>(html::titleEnd(viewOf(html))));
    return fromUtf8(html::readTitle(viewOf(asUtf8(head))));
}

platform::Expected<PageText> extractPageText(const QByteArray& html) {
    const platform::Expected<html::Document> page = html::parse(viewOf(asUtf8(html)));
    if (!page) return platform::Failure{page.reason()};
    return PageText{fromUtf8(html::titleOf(*page)), fromUtf8(html::visibleText(*page))};
}

}  // namespace reader
