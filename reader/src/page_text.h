#pragma once
// The text of an HTML page for searching: its title and the words a reader
// sees in its body, read with an HTML5 parser.

#include <QByteArray>
#include <QString>

namespace reader {

struct PageText {
    QString title;
    QString text;  // case kept, scripts and styles left out, runs of white space folded
};

PageText extractPageText(const QByteArray& html);

// The page's title alone, read without parsing the body.
QString extractPageTitle(const QByteArray& html);

}  // namespace reader
