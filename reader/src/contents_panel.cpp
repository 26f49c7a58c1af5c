/*
 * Shows either the author's table or the book's folder tree through one model and one view. Both
 * are kept as a ContentsTree whose row ids travel in the model indexes, and `book_` tells the two
 * apart: it is null for a table and points to the book for a folder tree. A picked row is turned
 * into a URL and emitted, while followPage() goes the other way, from a path to a selected row.
 * Page titles are read and cached when the view asks for a row's text, so the book must outlive
 * its time in the model.
 */
#include "contents_panel.h"

#include "book_source.h"
#include "book_web.h"
#include "page_text.h"

#include "html/document.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>
#include <utility>
#include <vector>

namespace reader {
namespace {

// One icon of each kind for every row: an icon made per row cost more than
// the rows themselves.
const QIcon& folderIcon() {
    // Made on first use, since the style can be asked only once the QApplication exists.
    static const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    return icon;
}

const QIcon& fileIcon() {
    static const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    return icon;
}

// QChar::isDigit() would also accept digits of other scripts, whose codes cannot be compared with
// '0' to '9' by value.
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The length of the run of digits at `from`, and where its value starts
// (leading zeros skipped).
std::pair<qsizetype, qsizetype> digitRun(QStringView text, qsizetype from) {
    qsizetype end = from;
    while (end < text.size() && isAsciiDigit(text[end])) ++end;
    // Stops one short of the end, so a run of zeros such as "000" keeps one digit as its value.
    qsizetype value = from;
    while (value + 1 < end && text[value] == u'0') ++value;
    return {value, end};
}

// Names as a reader counts them: runs of digits by their value ("page2"
// before "page10"), everything else ignoring case. The same in every
// locale, and cheap enough for a folder of 50,000 files.
bool naturallyBefore(QStringView a, QStringView b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isAsciiDigit(a[i]) && isAsciiDigit(b[j])) {
            const auto [aValue, aEnd] = digitRun(a, i);
            const auto [bValue, bEnd] = digitRun(b, j);
            // With leading zeros gone, the longer run is the larger number: for "page2" and
            // "page10" the lengths are 1 and 2, so "page2" comes first. Runs of equal length
            // compare as text, which gives the same order as their values. No number is ever
            // built, so a very long run cannot overflow.
            if (aEnd - aValue != bEnd - bValue) return aEnd - aValue < bEnd - bValue;
            if (const int order =
                    a.sliced(aValue, aEnd - aValue).compare(b.sliced(bValue, bEnd - bValue));
                order != 0)
                return order < 0;
            // Equal values may differ in length, as in "page02" and "page2", so each side moves to
            // the end of its own run.
            i = aEnd;
            j = bEnd;
        } else {
            const char16_t x = a[i].toCaseFolded().unicode();
            const char16_t y = b[j].toCaseFolded().unicode();
            if (x != y) return x < y;
            ++i;
            ++j;
        }
    }
    // One name is used up here, and the one with less left comes first: "page" before "page1". Two
    // names that end together give false both ways, as a sort's comparison must.
    return a.size() - i < b.size() - j;
}

// The children of a folder in the order the tree shows them: folders first.
std::vector<const BookNode*> naturalOrder(const BookNode& folder) {
    std::vector<const BookNode*> ordered;
    ordered.reserve(folder.children.size());
    for (const BookNode& child : folder.children) ordered.push_back(&child);
    // Names that tie, such as "a01" and "a1", keep the order they have in the book.
    std::stable_sort(ordered.begin(), ordered.end(), [](const BookNode* a, const BookNode* b) {
        if (a->folder != b->folder) return a->folder;
        return naturallyBefore(a->name, b->name);
    });
    return ordered;
}

}  // namespace

ContentsModel::ContentsModel(QObject* parent) : QAbstractItemModel(parent) {}

void ContentsModel::setTable(ContentsTree table) {
    beginResetModel();
    rows_ = std::move(table);
    // Null marks the rows as an author's table; data(), link() and tablePages() depend on it.
    book_ = nullptr;
    titles_.clear();
    endResetModel();
}

void ContentsModel::setFolderTree(const BookSource& book) {
    // Built to the side and moved in between the reset calls below, so the view never sees a
    // half-filled tree.
    ContentsTree tree;
    // The tree takes its rows level by level: `nodes[i]` and `paths[i]` are
    // the book's node of row i and its path.
    std::vector<const BookNode*> nodes;
    std::vector<QString> paths;
    // `prefix` by value: `paths` grows under it.
    const auto addFolder = [&](const BookNode& folder, int parentRow, QString prefix) {
        for (const BookNode* child : naturalOrder(folder)) {
            const QString path = prefix + QLatin1Char('/') + child->name;
            const QStringView leadsTo = child->folder ? QStringView() : QStringView(path);
            tree.add(parentRow, child->name, leadsTo, leadsTo, child->folder);
            // These two must grow in step with tree.add(), because the loop below uses the
            // position in them as the row id.
            nodes.push_back(child);
            paths.push_back(path);
        }
    };
    addFolder(book.root(), ContentsTree::kTop, QString());
    // `nodes` grows while this loop runs, so its size is read again on each pass. With a folder
    // "a" and a file "b" at the top, they become rows 0 and 1, and the children of "a" start at
    // row 2. The references stay good as the vector grows because they point into the book's own
    // tree.
    for (std::size_t row = 0; row < nodes.size(); ++row)
        if (nodes[row]->folder) addFolder(*nodes[row], static_cast<int>(row), paths[row]);

    beginResetModel();
    rows_ = std::move(tree);
    book_ = &book;
    // Cached titles are keyed by row id, and the same ids now mean other rows.
    titles_.clear();
    endResetModel();
}

int ContentsModel::rowId(const QModelIndex& index) const {
    // An invalid index is the view's invisible root, so it stands for the top of the tree.
    return index.isValid() ? static_cast<int>(index.internalId()) : ContentsTree::kTop;
}

QModelIndex ContentsModel::indexOf(int id) const {
    return id == ContentsTree::kTop ? QModelIndex()
                                    : createIndex(rows_.rowOf(id), 0, static_cast<quintptr>(id));
}

QModelIndex ContentsModel::index(int row, int column, const QModelIndex& parent) const {
    // A negative id means there is no such row and becomes an invalid index.
    const int id = column == 0 ? rows_.child(rowId(parent), row) : -1;
    return id < 0 ? QModelIndex() : createIndex(row, 0, static_cast<quintptr>(id));
}

QModelIndex ContentsModel::parent(const QModelIndex& child) const {
    return child.isValid() ? indexOf(rows_.parent(rowId(child))) : QModelIndex();
}

int ContentsModel::rowCount(const QModelIndex& parent) const {
    return rows_.childCount(rowId(parent));
}

int ContentsModel::columnCount(const QModelIndex&) const { return 1; }

// Needs `book_`, so data() calls it for files of a folder tree only. An empty title is cached too,
// which keeps a page without one, or one that cannot be read, from being read at every repaint.
// The reference points into the hash and may not outlast the next insert.
const QString& ContentsModel::titleOf(int id) const {
    auto title = titles_.constFind(id);
    if (title == titles_.constEnd()) {
        QString text;
        const QString path = rows_.path(id).toString();
        // A page too large to parse is not read for its title either.
        const std::optional<std::uint64_t> size =
            isPagePath(path) ? book_->fileSize(path) : std::nullopt;
        if (isPagePath(path) && (!size || html::admitPageSize(*size)))
            if (const std::optional<QByteArray> page = book_->readFile(path))
                text = extractPageTitle(*page);
        title = titles_.insert(id, text);
    }
    return *title;
}

QVariant ContentsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int id = rowId(index);
    const bool fileOfTheBook = book_ && !rows_.isGroup(id);
    switch (role) {
    case Qt::DisplayRole:
        // The second call finds the title in the cache. A file without a title falls through to
        // its caption, the file name.
        if (fileOfTheBook && !titleOf(id).isEmpty()) return titleOf(id);
        return rows_.caption(id).toString();
    // In a folder tree the title may have replaced the file name on screen, so the tip gives the
    // name; in a table it gives the link.
    case Qt::ToolTipRole: return (book_ ? rows_.caption(id) : rows_.link(id)).toString();
    case Qt::DecorationRole: return rows_.isGroup(id) ? folderIcon() : fileIcon();
    default: return {};
    }
}

QUrl ContentsModel::link(const QModelIndex& index) const {
    if (!index.isValid()) return {};
    const QString link = rows_.link(rowId(index)).toString();
    if (!book_) return resolveTocLink(link);
    // Folders carry no link, and their empty URL is what makes activate() ignore them.
    return link.isEmpty() ? QUrl() : bookUrl(link);
}

QModelIndex ContentsModel::firstLinkingTo(const QString& bookPath) const {
    const int id = rows_.firstLeadingTo(bookPath);
    return id < 0 ? QModelIndex() : indexOf(id);
}

std::vector<QString> ContentsModel::tablePages() const {
    return book_ ? std::vector<QString>() : rows_.pathsInReadingOrder();
}

ContentsPanel::ContentsPanel(QWidget* parent) : QTreeView(parent) {
    setModel(&model_);
    setHeaderHidden(true);
    // Lets the view take one row's height for all instead of measuring each, which would ask for
    // the text of every row.
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(true);
    header()->setStretchLastSection(true);
    // `clicked` serves a single mouse click, `activated` the keyboard.
    connect(this, &QTreeView::clicked, this, &ContentsPanel::activate);
    connect(this, &QTreeView::activated, this, &ContentsPanel::activate);
}

void ContentsPanel::showTable(ContentsTree table) {
    model_.setTable(std::move(table));
    // Must follow setTable(), since the model reset collapses the tree. Depth 0 opens the
    // top-level entries, showing their direct children.
    expandToDepth(0);
}

void ContentsPanel::showFolderTree(const BookSource& book) { model_.setFolderTree(book); }

void ContentsPanel::activate(const QModelIndex& index) {
    const QUrl url = model_.link(index);
    if (url.isValid()) Q_EMIT linkActivated(url);
}

void ContentsPanel::followPage(const QString& bookPath) {
    const QModelIndex match = model_.firstLinkingTo(bookPath);
    if (!match.isValid()) {
        clearSelection();
        return;
    }
    // A row under a closed parent is not visible, so its ancestors are opened before it is
    // selected and scrolled to.
    for (QModelIndex up = match.parent(); up.isValid(); up = up.parent()) expand(up);
    // Sets off neither `clicked` nor `activated`, so following a page does not ask for that page
    // again.
    setCurrentIndex(match);
    scrollTo(match);
}

}  // namespace reader
