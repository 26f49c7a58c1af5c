/*
 * Shows a book's table of contents or folder tree as a tree view, and turns a picked row into a
 * link. ContentsModel keeps the rows in a ContentsTree and uses a row's id there as the internal
 * id of its model index, so an index leads straight back to its row. A filter leaves those ids
 * alone and builds a second set of child lists; childCount, child and rowOf choose between the two
 * sets, and the rest of the model goes through them. Whether `book_` is set tells a folder tree
 * from a table. ContentsPanel restores the open rows after each change, because a model reset
 * closes them.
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
    // Made at the first call rather than at program start, since the style needs a running
    // QApplication.
    static const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    return icon;
}

const QIcon& fileIcon() {
    static const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    return icon;
}

// Only 0 to 9: digitRun strips '0' and the comparison goes by character code, which would not give
// the value of digits from mixed scripts.
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The length of the run of digits at `from`, and where its value starts
// (leading zeros skipped).
std::pair<qsizetype, qsizetype> digitRun(QStringView text, qsizetype from) {
    // Both results are positions in `text`, not lengths. The last digit is kept even when it is
    // zero: "007" from 0 gives {2, 3}, and "000" gives {2, 3} too, so a value has at least one
    // digit.
    qsizetype end = from;
    while (end < text.size() && isAsciiDigit(text[end])) ++end;
    qsizetype value = from;
    while (value + 1 < end && text[value] == u'0') ++value;
    return {value, end};
}

// Names as a reader counts them: runs of digits by their value ("page2"
// before "page10"), everything else ignoring case. The same in every
// locale, and cheap enough for a folder of 50,000 files.
bool naturallyBefore(QStringView a, QStringView b) {
    // The two positions move separately, because runs of equal value can differ in length through
    // leading zeros.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isAsciiDigit(a[i]) && isAsciiDigit(b[j])) {
            const auto [aValue, aEnd] = digitRun(a, i);
            const auto [bValue, bEnd] = digitRun(b, j);
            // With leading zeros gone, the longer run is the larger number: for "page2" and
            // "page10" the lengths 1 and 2 decide. Runs of equal length compare digit by digit.
            // Nothing is converted to an integer, so a run of any length cannot overflow.
            if (aEnd - aValue != bEnd - bValue) return aEnd - aValue < bEnd - bValue;
            if (const int order =
                    a.sliced(aValue, aEnd - aValue).compare(b.sliced(bValue, bEnd - bValue));
                order != 0)
                return order < 0;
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
    // One name is used up, and the one with nothing left comes first: "page" before "page1".
    // "page2" and "page02" both end here with nothing left, so neither is before the other.
    return a.size() - i < b.size() - j;
}

// The children of a folder in the order the tree shows them: folders first.
std::vector<const BookNode*> naturalOrder(const BookNode& folder) {
    // Pointers into the folder's own children, valid only while the book's tree stays unchanged.
    std::vector<const BookNode*> ordered;
    ordered.reserve(folder.children.size());
    for (const BookNode& child : folder.children) ordered.push_back(&child);
    // Stable, so names that compare equal, such as "page2" and "page02", keep the order the book
    // gives them.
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
    // The filter lists and the cached titles go by row id, and the new rows use the same ids for
    // other entries, so both must be dropped along with the old rows.
    shown_ = {};
    book_ = nullptr;
    titles_.clear();
    endResetModel();
}

// Builds the whole tree before the reset begins. The book is kept by pointer and read later for
// titles, so it must live until another table or tree is set.
void ContentsModel::setFolderTree(const BookSource& book) {
    ContentsTree tree;
    // The tree takes its rows level by level: `nodes[i]` and `paths[i]` are
    // the book's node of row i and its path.
    std::vector<const BookNode*> nodes;
    std::vector<QString> paths;
    // `prefix` by value: `paths` grows under it.
    const auto addFolder = [&](const BookNode& folder, int parentRow, QString prefix) {
        for (const BookNode* child : naturalOrder(folder)) {
            const QString path = prefix + QLatin1Char('/') + child->name;
            // A folder leads nowhere, which is why picking one opens no page. For a file, the same
            // path serves as link and as path.
            const QStringView leadsTo = child->folder ? QStringView() : QStringView(path);
            tree.add(parentRow, child->name, leadsTo, leadsTo, child->folder);
            nodes.push_back(child);
            paths.push_back(path);
        }
    };
    addFolder(book.root(), ContentsTree::kTop, QString());
    // `nodes` grows during this loop, so the size is read anew each time and folders found on the
    // way get their turn. With folders a and b and file c at the top as rows 0 to 2, the children
    // of a start at row 3, those of b follow. Siblings thus stay side by side and come after their
    // parent, as narrow() requires.
    for (std::size_t row = 0; row < nodes.size(); ++row)
        if (nodes[row]->folder) addFolder(*nodes[row], static_cast<int>(row), paths[row]);

    beginResetModel();
    rows_ = std::move(tree);
    shown_ = {};
    book_ = &book;
    titles_.clear();
    endResetModel();
}

bool ContentsModel::holds(int id, const QString& text) const {
    if (rows_.caption(id).contains(text, Qt::CaseInsensitive)) return true;
    // Looks only at titles already read. A filter therefore opens no pages, and a page whose row
    // has not yet been shown is matched by its file name alone.
    const auto title = titles_.constFind(id);
    return title != titles_.constEnd() && title->contains(text, Qt::CaseInsensitive);
}

// Works out which rows stay, then lays their child lists end to end in one array, by counting
// first and filling afterwards. Cached titles stay, since row ids do not change.
void ContentsModel::narrow(const QString& text) {
    beginResetModel();
    shown_ = {};
    if (!text.isEmpty()) {
        const int size = rows_.size();
        std::vector<char> kept(static_cast<std::size_t>(size), 0);
        // A row's children come after it, so one pass from the last row up
        // keeps every row above a match.
        for (int id = size - 1; id >= 0; --id) {
            // A row already kept for a row below it needs no text search. Keeping goes upwards
            // only: a folder that matches is shown without those of its children that do not.
            if (!kept[id] && holds(id, text)) kept[id] = 1;
            if (kept[id] && rows_.parent(id) != ContentsTree::kTop) kept[rows_.parent(id)] = 1;
        }
        // Slot p + 1 belongs to parent p, slot 0 to the top level. Say rows 0 and 1 are at the
        // top, 2 and 3 lie under 0, and all but 1 are kept: `count` is 1, 2, 0, 0, 0, `first` is
        // 0, 1, 3, 3, 3, and `children` becomes 0, 2, 3. Row 1 keeps the -1 that marks it hidden.
        shown_.first.assign(static_cast<std::size_t>(size) + 1, 0);
        shown_.count.assign(static_cast<std::size_t>(size) + 1, 0);
        shown_.rowInParent.assign(static_cast<std::size_t>(size), -1);
        for (int id = 0; id < size; ++id)
            if (kept[id]) ++shown_.count[rows_.parent(id) + 1];
        for (int slot = 1; slot <= size; ++slot)
            shown_.first[slot] = shown_.first[slot - 1] + shown_.count[slot - 1];
        shown_.children.resize(static_cast<std::size_t>(shown_.first[size] + shown_.count[size]));
        // Rows of one parent lie side by side, in their order, so each list
        // fills in order.
        std::vector<int> filled(static_cast<std::size_t>(size) + 1, 0);
        for (int id = 0; id < size; ++id) {
            if (!kept[id]) continue;
            const int slot = rows_.parent(id) + 1;
            shown_.rowInParent[id] = filled[slot]++;
            shown_.children[shown_.first[slot] + shown_.rowInParent[id]] = id;
        }
    }
    endResetModel();
}

int ContentsModel::childCount(int parentId) const {
    return narrowed() ? shown_.count[parentId + 1] : rows_.childCount(parentId);
}

int ContentsModel::child(int parentId, int row) const {
    if (!narrowed()) return rows_.child(parentId, row);
    // The lists share one array, so a row past the end of this one would otherwise return a child
    // of another parent.
    if (row < 0 || row >= shown_.count[parentId + 1]) return -1;
    return shown_.children[shown_.first[parentId + 1] + row];
}

int ContentsModel::rowOf(int id) const {
    return narrowed() ? shown_.rowInParent[id] : rows_.rowOf(id);
}

int ContentsModel::rowId(const QModelIndex& index) const {
    return index.isValid() ? static_cast<int>(index.internalId()) : ContentsTree::kTop;
}

QModelIndex ContentsModel::indexOf(int id) const {
    // The top level has no index of its own: the invalid index stands for it, the reverse of
    // rowId().
    if (id == ContentsTree::kTop) return {};
    const int row = rowOf(id);
    return row < 0 ? QModelIndex() : createIndex(row, 0, static_cast<quintptr>(id));
}

QModelIndex ContentsModel::index(int row, int column, const QModelIndex& parent) const {
    const int id = column == 0 ? child(rowId(parent), row) : -1;
    return id < 0 ? QModelIndex() : createIndex(row, 0, static_cast<quintptr>(id));
}

QModelIndex ContentsModel::parent(const QModelIndex& child) const {
    // The parent comes from the unfiltered rows. That holds under a filter too, because narrow()
    // keeps every row above a kept one.
    return child.isValid() ? indexOf(rows_.parent(rowId(child))) : QModelIndex();
}

int ContentsModel::rowCount(const QModelIndex& parent) const { return childCount(rowId(parent)); }

int ContentsModel::columnCount(const QModelIndex&) const { return 1; }

// Reads a page at most once for each tree: an empty title, from a page without one or a file that
// is no page, is cached as well. Needs `book_` to be set, which data() checks. The reference
// points into the hash, so use it before another title is added.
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
        // The view asks for a row's text when it needs it, and that is what reads the page. With
        // an empty title the file name is shown.
        if (fileOfTheBook && !titleOf(id).isEmpty()) return titleOf(id);
        return rows_.caption(id).toString();
    // In a folder tree the row may show the page's title, so the tip gives the file name; in a
    // table it gives where the entry leads.
    case Qt::ToolTipRole: return (book_ ? rows_.caption(id) : rows_.link(id)).toString();
    case Qt::DecorationRole: return rows_.isGroup(id) ? folderIcon() : fileIcon();
    default: return {};
    }
}

QUrl ContentsModel::link(const QModelIndex& index) const {
    if (!index.isValid()) return {};
    const QString link = rows_.link(rowId(index)).toString();
    // Links in a table are as the author wrote them and have to be resolved; a folder tree's are
    // book paths already, and empty for a folder.
    if (!book_) return resolveTocLink(link);
    return link.isEmpty() ? QUrl() : bookUrl(link);
}

QModelIndex ContentsModel::firstLinkingTo(const QString& bookPath) const {
    const int id = rows_.firstLeadingTo(bookPath);
    // Also invalid when the row exists but the filter hides it, so callers must check the result.
    return id < 0 ? QModelIndex() : indexOf(id);
}

std::vector<QString> ContentsModel::tablePages() const {
    return book_ ? std::vector<QString>() : rows_.pathsInReadingOrder();
}

ContentsPanel::ContentsPanel(QWidget* parent) : QTreeView(parent) {
    setModel(&model_);
    setHeaderHidden(true);
    // Lets the view take one row's height for the rest instead of asking for the text of each,
    // which in a folder tree would mean reading page after page.
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(true);
    header()->setStretchLastSection(true);
    // A click and the Enter key both lead to activate().
    connect(this, &QTreeView::clicked, this, &ContentsPanel::activate);
    connect(this, &QTreeView::activated, this, &ContentsPanel::activate);
}

void ContentsPanel::showTable(ContentsTree table) {
    model_.setTable(std::move(table));
    // Must follow the reset, which closes every row; this opens the top level again.
    expandToDepth(0);
}

void ContentsPanel::showFolderTree(const BookSource& book) { model_.setFolderTree(book); }

void ContentsPanel::narrow(const QString& text) {
    model_.narrow(text);
    // The reset in the model has closed the rows and dropped the selection. Matches may lie at any
    // depth, so a filtered tree is opened fully; without a filter only the top level is.
    if (model_.narrowed())
        expandAll();
    else
        expandToDepth(0);
}

void ContentsPanel::activate(const QModelIndex& index) {
    const QUrl url = model_.link(index);
    // Folders and entries without a link give an invalid URL and are passed over.
    if (url.isValid()) Q_EMIT linkActivated(url);
}

void ContentsPanel::followPage(const QString& bookPath) {
    const QModelIndex match = model_.firstLinkingTo(bookPath);
    if (!match.isValid()) {
        clearSelection();
        return;
    }
    // Opens the rows above the match, since a row inside a closed one cannot be seen or scrolled
    // to.
    for (QModelIndex up = match.parent(); up.isValid(); up = up.parent()) expand(up);
    // Changes the selection without sending clicked or activated, so following a page does not ask
    // for that page again.
    setCurrentIndex(match);
    scrollTo(match);
}

}  // namespace reader
