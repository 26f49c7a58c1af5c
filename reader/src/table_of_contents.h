#pragma once
// The rows of a contents panel in one compact block: the author's table of
// contents, read from the project document that the book carries (the `toc`
// element under the root, one element per entry, nested to any depth), or the
// book's folder tree. A row is a few numbers and its texts live in one shared
// pool, so a table of 200,000 entries costs a few tens of bytes an entry.

#include <QString>
#include <QStringView>
#include <QUrl>

#include <string>
#include <vector>

namespace reader {

class ContentsTree {
public:
    static constexpr int kTop = -1;  // the parent of the top-level rows

    // Rows are added level by level: first every top-level row, then the
    // children of the first row, those of the second, and so on, so that the
    // children of each row lie side by side. `path` is the book path the row
    // leads to ("/sub/a.htm"), empty when it leads to none.
    int add(int parent, QStringView caption, QStringView link, QStringView path, bool group);

    bool empty() const { return rows_.empty(); }
    int size() const { return static_cast<int>(rows_.size()); }

    int childCount(int parent) const;
    int child(int parent, int row) const;  // -1 when there is no such row
    int parent(int index) const { return rows_[index].parent; }
    int rowOf(int index) const;

    // A folder, or an entry with entries under it.
    bool isGroup(int index) const { return rows_[index].group; }
    QStringView caption(int index) const;
    QStringView link(int index) const;  // as the author stored it; empty for a grouping entry
    QStringView path(int index) const;

    // The first row, in reading order, whose path is `bookPath` (ignoring
    // case); -1 when none is.
    int firstLeadingTo(QStringView bookPath) const;
    // The paths the rows lead to, each once, in reading order.
    std::vector<QString> pathsInReadingOrder() const;

private:
    // Calls `visit(index)` for every row in reading order until it returns
    // true; returns that row, or -1.
    template <typename Visit>
    int findInReadingOrder(Visit&& visit) const;

    struct Row {
        int parent = kTop;
        int firstChild = 0;
        int childCount = 0;
        int text = 0;  // caption, link and path follow each other in the pool from here
        int captionSize = 0;
        int linkSize = 0;
        int pathSize = 0;
        bool group = false;
    };

    std::vector<Row> rows_;
    int topCount_ = 0;
    QString pool_;
};

// The entries of the document's `toc` element; empty when the document is
// missing, malformed or has no table.
ContentsTree readTableOfContents(const std::string& documentXml);

// What a table-of-contents link points to: a `book` URL for a path inside the
// book ("/sub/a.htm", "sub\a.htm#part"), the link itself for web and mail.
QUrl resolveTocLink(const QString& link);

}  // namespace reader
