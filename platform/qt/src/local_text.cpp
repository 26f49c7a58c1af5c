/*
 * Converts text between Qt strings and 8-bit strings in a named code page, passing through UTF-8
 * in both directions; the local variants use the code page that stringCodePage() names.
 */
#include "platform/qt/local_text.h"

#include "platform/text_encoding.h"

#include <utility>

namespace platform {
namespace {

bool isUtf8(std::string_view codePage) { return codePage == "UTF-8"; }

}  // namespace

QString fromCodePageText(std::string_view text, std::string_view codePage) {
    if (!isUtf8(codePage)) {
        if (const Expected<std::string> utf8 = convertToUtf8(text, codePage); utf8)
            return QString::fromStdString(*utf8);
    }
    // Reached for UTF-8 itself and also when the conversion fails, so an unknown code page still
    // gives text: its bytes are read as UTF-8.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toCodePageText(const QString& text, std::string_view codePage) {
    const QByteArray utf8 = text.toUtf8();
    const std::string_view bytes(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    if (!isUtf8(codePage)) {
        if (Expected<std::string> converted = convertFromUtf8(bytes, codePage); converted)
            return std::move(*converted);
    }
    return std::string(bytes);
}

QString fromLocalText(const std::string& text) { return fromCodePageText(text, stringCodePage()); }

std::string toLocalText(const QString& text) { return toCodePageText(text, stringCodePage()); }

}  // namespace platform
