/*
 * Shows search hits as rows of rich text and reports the one the reader picks. showHits() stores
 * each hit's path and finished HTML in the item, the delegate lays out that HTML to measure and
 * paint the row, and a click or activation sends the stored path out through pageChosen().
 */
#include "search_results.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextDocument>

namespace reader {
namespace {

constexpr int kHtmlRole = Qt::UserRole + 1;
constexpr int kPathRole = Qt::UserRole;

// Draws an item's rich text, wrapped to the width of the list.
class RichTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        // initStyleOption() filled in the item's plain text. With it cleared, the style draws just
        // the background, selection and focus, and the rich text goes on top.
        item.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

        QTextDocument document;
        layOut(document, option, index);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = option.palette;
        if (option.state & QStyle::State_Selected)
            context.palette.setColor(QPalette::Text,
                                     option.palette.color(QPalette::HighlightedText));
        painter->save();
        // The document draws from its own origin, so the painter is moved to the row's corner.
        painter->translate(option.rect.topLeft());
        document.documentLayout()->draw(painter, context);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QTextDocument document;
        layOut(document, option, index);
        return document.size().toSize();
    }

private:
    // Shared by paint() and sizeHint(), so that a row's height fits the text drawn in it. The
    // width comes from the list when there is one: 300 gives 276, while 130 would give 106 and is
    // raised to 120.
    static void layOut(QTextDocument& document, const QStyleOptionViewItem& option,
                       const QModelIndex& index) {
        document.setDefaultFont(option.font);
        document.setHtml(index.data(kHtmlRole).toString());
        const int width = option.widget ? option.widget->width() - 24 : option.rect.width();
        document.setTextWidth(std::max(width, 120));
    }
};

// Marks are half-open ranges into the unescaped snippet, and must be ascending and not overlap.
// Each piece is escaped on its own, since escaping first would shift the offsets. For "a red fox"
// with the mark 2 to 5, "a " is copied, "red" is set bold, and " fox" follows after the loop.
QString markedSnippet(const SearchHit& hit) {
    QString html;
    int done = 0;
    for (const auto& [start, end] : hit.marks) {
        html += hit.snippet.mid(done, start - done).toHtmlEscaped();
        html += QStringLiteral("<b style=\"background-color:#fff3a0;color:#000\">") +
                hit.snippet.mid(start, end - start).toHtmlEscaped() + QStringLiteral("</b>");
        done = end;
    }
    return html + hit.snippet.mid(done).toHtmlEscaped();
}

}  // namespace

QString resultHtml(const SearchHit& hit) {
    // Pages of one title (the parts of an index) are told apart by their file.
    const QString hits = hit.hits == 1 ? SearchResultsList::tr("1 hit")
                                       : SearchResultsList::tr("%1 hits").arg(hit.hits);
    // One arg() call fills all four places in a single pass, so a "%1" within a title or snippet
    // stays as text.
    return QStringLiteral("<b>%1</b><br><small>%2 · %3</small><br>%4")
        .arg(hit.title.toHtmlEscaped(), hits, QFileInfo(hit.path).fileName().toHtmlEscaped(),
             markedSnippet(hit));
}

SearchResultsList::SearchResultsList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new RichTextDelegate(this));
    setWordWrap(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    const auto choose = [this](QListWidgetItem* item) {
        Q_EMIT pageChosen(item->data(kPathRole).toString());
    };
    connect(this, &QListWidget::itemActivated, this, choose);
    connect(this, &QListWidget::itemClicked, this, choose);
}

void SearchResultsList::showHits(const std::vector<SearchHit>& hits, bool keepPlace) {
    // Copied out before clear(), which deletes the items.
    const QString current =
        keepPlace && currentItem() ? currentItem()->data(kPathRole).toString() : QString();
    clear();
    int currentRow = 0;
    for (const SearchHit& hit : hits) {
        // The plain text serves screen readers and type-ahead.
        auto* item = new QListWidgetItem(hit.title + QStringLiteral(": ") + hit.snippet, this);
        item->setToolTip(hit.path);
        item->setData(kPathRole, hit.path);
        item->setData(kHtmlRole, resultHtml(hit));
        // The item was appended when it was made with this list as parent, so its row is count() -
        // 1. If the old page is gone, row 0 stays chosen.
        if (hit.path == current) currentRow = count() - 1;
    }
    if (count() > 0) setCurrentRow(currentRow);
}

}  // namespace reader
