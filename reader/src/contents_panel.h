#pragma once
// The contents panel: the author's table of contents, or the book's own
// folder tree. It follows the page being shown and asks for the page of the
// entry the reader picks. Rows are made only as the view needs them, so a
// table of 200,000 entries opens as quickly as a small one.

#include "table_of_contents.h"

#include <QAbstractItemModel>
#include <QTreeView>
#include <QUrl>

#include <vector>

namespace reader {

class BookSource;
struct BookNode;

// The rows of the panel, in one flat list in reading order.
class ContentsModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // The book is only read (for page titles) while it is shown.
    explicit ContentsModel(QObject* parent = nullptr);

    void setTable(const std::vector<TocEntry>& entries);
    // Folders first, then files, each in natural order ("page2" before
    // "page10"); pages show their titles once they are on screen.
    void setFolderTree(const BookSource& book);

    // Where the row leads: a `book` URL, a web or mail link, or nothing.
    QUrl link(const QModelIndex& index) const;
    // The first row, in reading order, that leads to `bookPath`.
    QModelIndex firstLinkingTo(const QString& bookPath) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Node {
        enum class Kind { Entry, Folder, File };
        QString caption;  // the entry's text, or the file's name
        QString link;     // the author's link, or the file's book path
        QString path;     // the book path it leads to, for following pages
        int parent = -1;
        int row = 0;
        Kind kind = Kind::Entry;
        std::vector<int> children;
        // A page's title, read when the row is first shown.
        mutable bool titleRead = false;
        mutable QString title;
    };

    int addNode(int parent, Node node);
    void addEntries(int parent, const std::vector<TocEntry>& entries);
    void addFolder(int parent, const BookNode& folder, const QString& prefix);
    const std::vector<int>& childrenOf(const QModelIndex& parent) const;
    const QString& titleOf(const Node& node) const;

    std::vector<Node> nodes_;
    std::vector<int> topLevel_;
    const BookSource* book_ = nullptr;
};

class ContentsPanel : public QTreeView {
    Q_OBJECT
public:
    explicit ContentsPanel(QWidget* parent = nullptr);

    void showTable(const std::vector<TocEntry>& entries);
    void showFolderTree(const BookSource& book);

    // Selects the first entry, in reading order, that links to `bookPath`
    // (selecting does not open it); clears the selection when none does.
    void followPage(const QString& bookPath);

    const ContentsModel& contentsModel() const { return model_; }

Q_SIGNALS:
    void linkActivated(const QUrl& url);

private:
    void activate(const QModelIndex& index);

    ContentsModel model_;
};

// What a table-of-contents link points to: a `book` URL for a path inside the
// book ("/sub/a.htm", "sub\a.htm#part"), the link itself for web and mail.
QUrl resolveTocLink(const QString& link);

}  // namespace reader
