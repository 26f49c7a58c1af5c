#pragma once
// Cheap text of an HTML page for searching: its title and the words of its
// body, without building a document tree.

#include <QByteArray>
#include <QString>

namespace reader {

struct PageText {
    QString title;
    QString text;  // lower case, tags and scripts removed, runs of space folded
};

PageText extractPageText(const QByteArray& html);

}  // namespace reader
