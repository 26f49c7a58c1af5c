#include "page_encoding.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

#include <langinfo.h>

namespace reader {
namespace {

// Browsers look for the meta element within the first 1024 bytes.
constexpr qsizetype kCharsetPrescanBytes = 1024;

std::optional<QString> asUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

QString decodeIn(const QByteArray& bytes, const QByteArray& encoding) {
    QStringDecoder decoder(encoding.constData(), QStringConverter::Flag::Stateless);
    return decoder.isValid() ? decoder.decode(bytes) : QString::fromUtf8(bytes);
}

QByteArray languageCodePage(const QLocale& locale) {
    switch (locale.language()) {
    case QLocale::Chinese:
        return locale.script() == QLocale::TraditionalHanScript ? "Big5" : "GB18030";
    case QLocale::Japanese: return "Shift_JIS";
    case QLocale::Korean: return "EUC-KR";
    case QLocale::Russian:
    case QLocale::Ukrainian:
    case QLocale::Bulgarian:
    case QLocale::Serbian: return "windows-1251";
    case QLocale::Greek: return "windows-1253";
    case QLocale::Turkish: return "windows-1254";
    case QLocale::Polish:
    case QLocale::Czech:
    case QLocale::Slovak:
    case QLocale::Hungarian:
    case QLocale::Croatian:
    case QLocale::Slovenian:
    case QLocale::Romanian: return "windows-1250";
    default: return "windows-1252";
    }
}

}  // namespace

QByteArray bookCodePage() {
    static const QByteArray codePage = [] {
        const QByteArray codeset = nl_langinfo(CODESET);
        const bool legacy = codeset.compare("UTF-8", Qt::CaseInsensitive) != 0 &&
                            codeset != "ANSI_X3.4-1968";  // the C locale's
        if (legacy && QStringDecoder(codeset.constData()).isValid()) return codeset;
        return languageCodePage(QLocale::system());
    }();
    return codePage;
}

QByteArray declaredCharset(const QByteArray& html) {
    if (const std::optional<QStringConverter::Encoding> bom =
            QStringConverter::encodingForData(html.left(4)))
        return QStringConverter::nameForEncoding(*bom);
    static const QRegularExpression charsetPattern(
        QStringLiteral("<meta[^>]*charset\\s*=\\s*[\"']?([A-Za-z0-9_.:\\-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match =
        charsetPattern.match(QString::fromLatin1(html.left(kCharsetPrescanBytes)));
    if (!match.hasMatch()) return {};
    const QByteArray name = match.captured(1).toLatin1();
    return QStringDecoder(name.constData()).isValid() ? name : QByteArray();
}

QString decodePage(const QByteArray& html, const QByteArray& codePage) {
    if (const QByteArray charset = declaredCharset(html); !charset.isEmpty())
        return decodeIn(html, charset);
    if (std::optional<QString> text = asUtf8(html)) return *text;
    return decodeIn(html, codePage);
}

ServedPage servePage(const QByteArray& html, const QByteArray& codePage) {
    if (!declaredCharset(html).isEmpty()) return {QByteArrayLiteral("text/html"), html};
    if (asUtf8(html)) return {QByteArrayLiteral("text/html;charset=utf-8"), html};
    return {QByteArrayLiteral("text/html;charset=utf-8"), decodeIn(html, codePage).toUtf8()};
}

}  // namespace reader
