#pragma once
// The contents panel: the author's table of contents, or the book's own
// folder tree. It follows the page being shown and asks for the page of the
// entry the reader picks. Rows are made only as the view needs them, so a
// table of 200,000 entries opens as quickly as a small one.

#include "table_of_contents.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QTreeView>
#include <QUrl>

namespace reader {

class BookSource;

// The rows of the panel, all of them or only those a filter narrows them to.
class ContentsModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // The book is only read (for page titles) while it is shown.
    explicit ContentsModel(QObject* parent = nullptr);

    void setTable(ContentsTree table);
    // Folders first, then files, each in natural order ("page2" before
    // "page10"); pages show their titles once they are on screen.
    void setFolderTree(const BookSource& book);

    // Where the row leads: a `book` URL, a web or mail link, or nothing.
    QUrl link(const QModelIndex& index) const;
    // The first row, in reading order, that leads to `bookPath`.
    QModelIndex firstLinkingTo(const QString& bookPath) const;
    // The pages the author's table leads to, in reading order; none for a
    // folder tree.
    std::vector<QString> tablePages() const;

    // Shows only the rows whose text holds `text` (ignoring case), with the
    // rows above them; an empty text shows every row again. Linear in the
    // rows: a table of 25,000 entries narrows within a key press.
    void narrow(const QString& text);
    bool narrowed() const { return !shown_.rowInParent.empty(); }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    int rowId(const QModelIndex& index) const;
    QModelIndex indexOf(int id) const;
    const QString& titleOf(int id) const;
    // The text a filter looks in: the caption, and a page's title once read.
    bool holds(int id, const QString& text) const;
    int childCount(int parentId) const;
    int child(int parentId, int row) const;
    int rowOf(int id) const;  // -1 when the filter hides the row

    // The rows a filter leaves, as lists of children: those of the row with
    // id `p` are `children[first[p + 1]]` on, `count[p + 1]` of them (slot 0
    // for the top level). Empty when the model is not narrowed.
    struct ShownRows {
        std::vector<int> children;
        std::vector<int> first;
        std::vector<int> count;
        std::vector<int> rowInParent;  // by id; -1 for a hidden row
    };

    ContentsTree rows_;
    ShownRows shown_;
    const BookSource* book_ = nullptr;
    // Titles of the folder tree's pages, read as their rows are first shown.
    mutable QHash<int, QString> titles_;
};

class ContentsPanel : public QTreeView {
    Q_OBJECT
public:
    explicit ContentsPanel(QWidget* parent = nullptr);

    void showTable(ContentsTree table);
    void showFolderTree(const BookSource& book);

    // Selects the first entry, in reading order, that links to `bookPath`
    // (selecting does not open it); clears the selection when none does.
    void followPage(const QString& bookPath);

    const ContentsModel& contentsModel() const { return model_; }
    // Shows only the entries that hold `text`, opened down to each of them.
    void narrow(const QString& text);

Q_SIGNALS:
    void linkActivated(const QUrl& url);

private:
    void activate(const QModelIndex& index);

    ContentsModel model_;
};

}  // namespace reader
