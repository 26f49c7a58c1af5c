#include "page_text.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

namespace reader {
namespace {

// The declared charset, or UTF-8 (the locale's) when the page names none.
QString decode(const QByteArray& html) {
    static const QRegularExpression charsetPattern(
        QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9_\\-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QString head = QString::fromLatin1(html.left(1024));
    const QRegularExpressionMatch match = charsetPattern.match(head);
    if (match.hasMatch()) {
        QStringDecoder decoder(match.captured(1).toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(html);
    }
    return QString::fromLocal8Bit(html);
}

// Skips from `from` past the closing `</name`...`>`; the end when missing.
qsizetype skipElementBody(const QString& page, qsizetype from, QLatin1String name) {
    const qsizetype close = page.indexOf(QLatin1String("</") + name, from, Qt::CaseInsensitive);
    if (close < 0)
        return page.size();
    const qsizetype end = page.indexOf(QLatin1Char('>'), close);
    return end < 0 ? page.size() : end + 1;
}

bool tagNamed(const QString& page, qsizetype open, QLatin1String name) {
    const qsizetype after = open + 1 + name.size();
    return page.mid(open + 1, name.size()).compare(name, Qt::CaseInsensitive) == 0
        && (after >= page.size() || !page.at(after).isLetterOrNumber());
}

// "script" or "style" when the tag at `open` starts an element whose body
// is no text of the page; empty otherwise.
QLatin1String hiddenElementAt(const QString& page, qsizetype open) {
    for (const QLatin1String name : {QLatin1String("script"), QLatin1String("style")})
        if (tagNamed(page, open, name))
            return name;
    return {};
}

void appendFolded(QString& out, QStringView piece) {
    for (const QChar c : piece) {
        if (c.isSpace()) {
            if (!out.isEmpty() && out.back() != QLatin1Char(' '))
                out.append(QLatin1Char(' '));
        } else {
            out.append(c.toLower());
        }
    }
}

QString entityText(QStringView entity) {
    static const QHash<QString, QString> named{{"amp", "&"},  {"lt", "<"},   {"gt", ">"},
                                                {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
    if (entity.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const uint code = entity.startsWith(QLatin1String("#x"), Qt::CaseInsensitive)
            ? entity.mid(2).toUInt(&ok, 16)
            : entity.mid(1).toUInt(&ok, 10);
        if (ok && code > 0 && code <= 0x10FFFF) {
            const char32_t character = code;
            return QString::fromUcs4(&character, 1);
        }
    }
    return named.value(entity.toString().toLower(), QStringLiteral(" "));
}

qsizetype nextMarkup(const QString& page, qsizetype from) {
    for (qsizetype i = from; i < page.size(); ++i)
        if (page.at(i) == QLatin1Char('<') || page.at(i) == QLatin1Char('&'))
            return i;
    return page.size();
}

// Replaces character references in a piece of text ("a &amp; b" -> "a & b").
QString decodeEntities(QStringView text) {
    QString out;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype amp = text.indexOf(QLatin1Char('&'), pos);
        const qsizetype semicolon = amp < 0 ? -1 : text.indexOf(QLatin1Char(';'), amp);
        if (amp < 0 || semicolon < 0 || semicolon - amp > 10) {
            out += text.mid(pos);
            break;
        }
        out += text.mid(pos, amp - pos);
        out += entityText(text.mid(amp + 1, semicolon - amp - 1));
        pos = semicolon + 1;
    }
    return out;
}

QString titleAt(const QString& page, qsizetype open) {
    const qsizetype start = page.indexOf(QLatin1Char('>'), open) + 1;
    const qsizetype end = page.indexOf(QLatin1String("</title"), start, Qt::CaseInsensitive);
    if (start <= 0 || end <= start)
        return {};
    return decodeEntities(QStringView(page).mid(start, end - start)).simplified();
}

}  // namespace

PageText extractPageText(const QByteArray& html) {
    const QString page = decode(html);
    PageText result;
    qsizetype pos = 0;
    while (pos < page.size()) {
        const QChar c = page.at(pos);
        if (c == QLatin1Char('<')) {
            if (const QLatin1String hidden = hiddenElementAt(page, pos); !hidden.isEmpty()) {
                pos = skipElementBody(page, pos, hidden);
                continue;
            }
            if (result.title.isEmpty() && tagNamed(page, pos, QLatin1String("title")))
                result.title = titleAt(page, pos);
            const qsizetype end = page.indexOf(QLatin1Char('>'), pos);
            pos = end < 0 ? page.size() : end + 1;
            appendFolded(result.text, u" ");
        } else if (c == QLatin1Char('&')) {
            const qsizetype semicolon = page.indexOf(QLatin1Char(';'), pos);
            if (semicolon > pos && semicolon - pos <= 10) {
                appendFolded(result.text,
                             entityText(QStringView(page).mid(pos + 1, semicolon - pos - 1)));
                pos = semicolon + 1;
            } else {
                appendFolded(result.text, u"&");
                ++pos;
            }
        } else {
            const qsizetype stop = nextMarkup(page, pos);
            appendFolded(result.text, QStringView(page).mid(pos, stop - pos));
            pos = stop;
        }
    }
    return result;
}

}  // namespace reader
