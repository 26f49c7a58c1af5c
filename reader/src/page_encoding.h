#pragma once
// How the bytes of a book page become text. A page that names its character
// set is read in it; one that names none is read as UTF-8 when its bytes are
// valid UTF-8, and otherwise in the book's code page: the code page its pages
// were written in on the desktop the book was made for.

#include <QByteArray>
#include <QString>

namespace reader {

// The character set a page declares: a byte-order mark, or a charset in a
// meta element near its start. Empty when it declares none that Qt knows.
QByteArray declaredCharset(const QByteArray& html);

// The code page of pages without a declared character set: the locale's
// when it is not UTF-8, otherwise the code page the desktops of the locale's
// language wrote in (GB18030, a superset of GBK, for simplified Chinese).
QByteArray bookCodePage();

// The page's text, read as described above.
QString decodePage(const QByteArray& html, const QByteArray& codePage = bookCodePage());

struct ServedPage {
    QByteArray mimeType;
    QByteArray bytes;
};

// A page ready for the web view, which would guess at an undeclared
// character set: such a page goes out as UTF-8 and says so.
ServedPage servePage(const QByteArray& html, const QByteArray& codePage = bookCodePage());

}  // namespace reader
