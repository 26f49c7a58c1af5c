#include "contents_panel.h"

#include "book_source.h"
#include "book_web.h"
#include "reader_settings.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>

namespace reader {
namespace {

constexpr int kUrlRole = Qt::UserRole;
constexpr int kPathRole = Qt::UserRole + 1;

QIcon standardIcon(QStyle::StandardPixmap which) {
    return QApplication::style()->standardIcon(which);
}

void addFolder(QTreeWidgetItem* parent, const BookNode& folder, const QString& prefix) {
    for (const BookNode& child : folder.children) {
        const QString path = prefix + QLatin1Char('/') + child.name;
        auto* item = new QTreeWidgetItem(parent, {child.name});
        if (child.folder) {
            item->setIcon(0, standardIcon(QStyle::SP_DirIcon));
            addFolder(item, child, path);
        } else {
            item->setIcon(0, standardIcon(QStyle::SP_FileIcon));
            item->setData(0, kUrlRole, bookUrl(path));
            item->setData(0, kPathRole, path);
        }
    }
}

}  // namespace

QUrl resolveTocLink(const QString& link) {
    const QString trimmed = link.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QUrl asUrl(trimmed);
    if (isExternalUrl(asUrl))
        return asUrl;
    const qsizetype hash = trimmed.indexOf(QLatin1Char('#'));
    QUrl url = bookUrl(normaliseBookPath(trimmed.left(hash)));
    if (hash >= 0)
        url.setFragment(trimmed.mid(hash + 1));
    return url;
}

ContentsPanel::ContentsPanel(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(true);
    header()->setStretchLastSection(true);
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { activate(item); });
    connect(this, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { activate(item); });
}

void ContentsPanel::showTable(const std::vector<TocEntry>& entries) {
    clear();
    addEntries(invisibleRootItem(), entries);
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setExpanded(true);
}

void ContentsPanel::showFolderTree(const BookSource& book) {
    clear();
    addFolder(invisibleRootItem(), book.root(), QString());
}

void ContentsPanel::addEntries(QTreeWidgetItem* parent, const std::vector<TocEntry>& entries) {
    for (const TocEntry& entry : entries) {
        auto* item = new QTreeWidgetItem(parent, {entry.caption});
        const QUrl url = resolveTocLink(entry.link);
        if (url.isValid()) {
            item->setData(0, kUrlRole, url);
            item->setData(0, kPathRole, bookPathOf(url));
            item->setToolTip(0, entry.link);
        }
        item->setIcon(
            0, standardIcon(entry.children.empty() ? QStyle::SP_FileIcon : QStyle::SP_DirIcon));
        addEntries(item, entry.children);
    }
}

void ContentsPanel::activate(QTreeWidgetItem* item) {
    if (!item)
        return;
    const QUrl url = item->data(0, kUrlRole).toUrl();
    if (url.isValid())
        Q_EMIT linkActivated(url);
}

void ContentsPanel::followPage(const QString& bookPath) {
    QTreeWidgetItem* match = nullptr;
    for (QTreeWidgetItemIterator it(this); *it && !match; ++it)
        if ((*it)->data(0, kPathRole).toString().compare(bookPath, Qt::CaseInsensitive) == 0)
            match = *it;
    if (match) {
        setCurrentItem(match);
        scrollToItem(match);
    } else {
        clearSelection();
    }
}

}  // namespace reader
