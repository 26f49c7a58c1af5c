#pragma once
// The contents panel: the author's table of contents, or the book's own
// folder tree. It follows the page being shown and asks for the page of the
// entry the reader picks.

#include "table_of_contents.h"

#include <QTreeWidget>
#include <QUrl>

namespace reader {

class BookSource;

class ContentsPanel : public QTreeWidget {
    Q_OBJECT
public:
    explicit ContentsPanel(QWidget* parent = nullptr);

    void showTable(const std::vector<TocEntry>& entries);
    void showFolderTree(const BookSource& book);

    // Selects the first entry, in reading order, that links to `bookPath`
    // (selecting does not open it); clears the selection when none does.
    void followPage(const QString& bookPath);

Q_SIGNALS:
    void linkActivated(const QUrl& url);

private:
    void addEntries(QTreeWidgetItem* parent, const std::vector<TocEntry>& entries);
    void activate(QTreeWidgetItem* item);
};

// What a table-of-contents link points to: a `book` URL for a path inside the
// book ("/sub/a.htm", "sub\a.htm#part"), the link itself for web and mail.
QUrl resolveTocLink(const QString& link);

}  // namespace reader
