#include "contents_panel.h"

#include "book_source.h"
#include "book_web.h"
#include "page_text.h"
#include "reader_settings.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>

namespace reader {
namespace {

// One icon of each kind for every row: an icon made per row cost more than
// the rows themselves.
const QIcon& folderIcon() {
    static const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    return icon;
}

const QIcon& fileIcon() {
    static const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    return icon;
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The length of the run of digits at `from`, and where its value starts
// (leading zeros skipped).
std::pair<qsizetype, qsizetype> digitRun(QStringView text, qsizetype from) {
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
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isAsciiDigit(a[i]) && isAsciiDigit(b[j])) {
            const auto [aValue, aEnd] = digitRun(a, i);
            const auto [bValue, bEnd] = digitRun(b, j);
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
    return a.size() - i < b.size() - j;
}

// The children of a folder in the order the tree shows them: folders first.
std::vector<const BookNode*> naturalOrder(const BookNode& folder) {
    std::vector<const BookNode*> ordered;
    ordered.reserve(folder.children.size());
    for (const BookNode& child : folder.children) ordered.push_back(&child);
    std::stable_sort(ordered.begin(), ordered.end(), [](const BookNode* a, const BookNode* b) {
        if (a->folder != b->folder) return a->folder;
        return naturallyBefore(a->name, b->name);
    });
    return ordered;
}

}  // namespace

QUrl resolveTocLink(const QString& link) {
    const QString trimmed = link.trimmed();
    if (trimmed.isEmpty()) return {};
    const QUrl asUrl(trimmed);
    if (isExternalUrl(asUrl)) return asUrl;
    const qsizetype hash = trimmed.indexOf(QLatin1Char('#'));
    QUrl url = bookUrl(normaliseBookPath(trimmed.left(hash)));
    if (hash >= 0) url.setFragment(trimmed.mid(hash + 1));
    return url;
}

ContentsModel::ContentsModel(QObject* parent) : QAbstractItemModel(parent) {}

void ContentsModel::setTable(const std::vector<TocEntry>& entries) {
    beginResetModel();
    nodes_.clear();
    topLevel_.clear();
    book_ = nullptr;
    addEntries(-1, entries);
    endResetModel();
}

void ContentsModel::setFolderTree(const BookSource& book) {
    beginResetModel();
    nodes_.clear();
    topLevel_.clear();
    book_ = &book;
    addFolder(-1, book.root(), QString());
    endResetModel();
}

int ContentsModel::addNode(int parent, Node node) {
    const int id = static_cast<int>(nodes_.size());
    std::vector<int>& siblings = parent < 0 ? topLevel_ : nodes_[parent].children;
    node.parent = parent;
    node.row = static_cast<int>(siblings.size());
    siblings.push_back(id);
    nodes_.push_back(std::move(node));
    return id;
}

void ContentsModel::addEntries(int parent, const std::vector<TocEntry>& entries) {
    for (const TocEntry& entry : entries) {
        Node node;
        node.caption = entry.caption;
        node.link = entry.link;
        node.path = bookPathOf(resolveTocLink(entry.link));
        node.kind = entry.children.empty() ? Node::Kind::File : Node::Kind::Folder;
        const int id = addNode(parent, std::move(node));
        addEntries(id, entry.children);
    }
}

void ContentsModel::addFolder(int parent, const BookNode& folder, const QString& prefix) {
    for (const BookNode* child : naturalOrder(folder)) {
        const QString path = prefix + QLatin1Char('/') + child->name;
        Node node;
        node.caption = child->name;
        node.kind = child->folder ? Node::Kind::Folder : Node::Kind::File;
        if (!child->folder) node.link = node.path = path;
        const int id = addNode(parent, std::move(node));
        if (child->folder) addFolder(id, *child, path);
    }
}

const std::vector<int>& ContentsModel::childrenOf(const QModelIndex& parent) const {
    return parent.isValid() ? nodes_[parent.internalId()].children : topLevel_;
}

QModelIndex ContentsModel::index(int row, int column, const QModelIndex& parent) const {
    const std::vector<int>& children = childrenOf(parent);
    if (column != 0 || row < 0 || row >= static_cast<int>(children.size())) return {};
    return createIndex(row, 0, static_cast<quintptr>(children[row]));
}

QModelIndex ContentsModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    const int parent = nodes_[child.internalId()].parent;
    return parent < 0 ? QModelIndex()
                      : createIndex(nodes_[parent].row, 0, static_cast<quintptr>(parent));
}

int ContentsModel::rowCount(const QModelIndex& parent) const {
    return static_cast<int>(childrenOf(parent).size());
}

int ContentsModel::columnCount(const QModelIndex&) const { return 1; }

const QString& ContentsModel::titleOf(const Node& node) const {
    if (!node.titleRead) {
        node.titleRead = true;
        if (book_ && isPagePath(node.path))
            if (const std::optional<QByteArray> page = book_->readFile(node.path))
                node.title = extractPageText(*page).title.simplified();
    }
    return node.title;
}

QVariant ContentsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Node& node = nodes_[index.internalId()];
    const bool fileOfTheBook = book_ && node.kind == Node::Kind::File;
    switch (role) {
    case Qt::DisplayRole:
        if (fileOfTheBook && !titleOf(node).isEmpty()) return titleOf(node);
        return node.caption;
    case Qt::ToolTipRole: return book_ ? node.caption : node.link;
    case Qt::DecorationRole: return node.kind == Node::Kind::Folder ? folderIcon() : fileIcon();
    default: return {};
    }
}

QUrl ContentsModel::link(const QModelIndex& index) const {
    if (!index.isValid()) return {};
    const Node& node = nodes_[index.internalId()];
    return book_ ? (node.link.isEmpty() ? QUrl() : bookUrl(node.link)) : resolveTocLink(node.link);
}

QModelIndex ContentsModel::firstLinkingTo(const QString& bookPath) const {
    if (bookPath.isEmpty()) return {};
    const auto match = std::find_if(nodes_.begin(), nodes_.end(), [&](const Node& node) {
        return node.path.compare(bookPath, Qt::CaseInsensitive) == 0;
    });
    if (match == nodes_.end()) return {};
    return createIndex(match->row, 0, static_cast<quintptr>(match - nodes_.begin()));
}

ContentsPanel::ContentsPanel(QWidget* parent) : QTreeView(parent) {
    setModel(&model_);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(true);
    header()->setStretchLastSection(true);
    connect(this, &QTreeView::clicked, this, &ContentsPanel::activate);
    connect(this, &QTreeView::activated, this, &ContentsPanel::activate);
}

void ContentsPanel::showTable(const std::vector<TocEntry>& entries) {
    model_.setTable(entries);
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
    for (QModelIndex up = match.parent(); up.isValid(); up = up.parent()) expand(up);
    setCurrentIndex(match);
    scrollTo(match);
}

}  // namespace reader
