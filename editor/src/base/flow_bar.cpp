#include "base/flow_bar.h"

#include <QAction>
#include <QActionEvent>
#include <QFrame>
#include <QLayout>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <vector>

namespace editor {
namespace {

// Lays its items out left to right in rows as wide as it is given, each row
// as high as its tallest item; its height follows its width.
class FlowLayout final : public QLayout {
public:
    explicit FlowLayout(QWidget* parent) : QLayout(parent) {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(2);
    }
    ~FlowLayout() override {
        while (QLayoutItem* item = takeAt(0)) delete item;
    }

    void insertWidget(int index, QWidget* widget) {
        addChildWidget(widget);
        items_.insert(items_.begin() + std::clamp<int>(index, 0, count()), new QWidgetItem(widget));
        invalidate();
    }

    void addItem(QLayoutItem* item) override { items_.push_back(item); }
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override {
        return index >= 0 && index < count() ? items_[index] : nullptr;
    }
    QLayoutItem* takeAt(int index) override {
        if (index < 0 || index >= count()) return nullptr;
        QLayoutItem* item = items_[index];
        items_.erase(items_.begin() + index);
        return item;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }
    QSize sizeHint() const override {
        // One row of everything.
        QSize size;
        for (const QLayoutItem* item : items_) {
            size.rwidth() += item->sizeHint().width() + spacing();
            size.setHeight(std::max(size.height(), item->sizeHint().height()));
        }
        return size;
    }
    QSize minimumSize() const override {
        // As narrow as the widest item.
        QSize size;
        for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
        return size;
    }

private:
    // The height the items take in `rect`; places them there when `place`.
    int arrange(const QRect& rect, bool place) const {
        const auto fits = [&](int x, int width) { return x + width <= rect.right() + 1; };
        int x = rect.x();
        int y = rect.y();
        int rowHeight = 0;
        for (std::size_t index = 0; index < items_.size(); ++index) {
            QLayoutItem* item = items_[index];
            if (item->isEmpty()) continue;
            const QSize size = item->sizeHint();
            // A separator stands between two groups of one row, never at
            // either end of a row.
            const bool separator = !qobject_cast<QToolButton*>(item->widget());
            const QLayoutItem* next = index + 1 < items_.size() ? items_[index + 1] : nullptr;
            if (separator && (x == rect.x() || !next ||
                              !fits(x + size.width() + spacing(), next->sizeHint().width()))) {
                if (place) item->setGeometry(QRect());
                continue;
            }
            if (x > rect.x() && !fits(x, size.width())) {
                x = rect.x();
                y += rowHeight + spacing();
                rowHeight = 0;
            }
            if (place) item->setGeometry(QRect(QPoint(x, y), size));
            x += size.width() + spacing();
            rowHeight = std::max(rowHeight, size.height());
        }
        return y + rowHeight - rect.y();
    }

    std::vector<QLayoutItem*> items_;
};

// The property by which a button or separator line names its action.
constexpr char kActionProperty[] = "flowBarAction";

QWidget* widgetFor(QAction* action, QWidget* bar) {
    QWidget* widget = nullptr;
    if (action->isSeparator()) {
        auto* line = new QFrame(bar);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setMinimumHeight(bar->fontMetrics().height());
        widget = line;
    } else {
        auto* button = new QToolButton(bar);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setFocusPolicy(Qt::NoFocus);
        widget = button;
    }
    widget->setProperty(kActionProperty, QVariant::fromValue(action));
    return widget;
}

}  // namespace

FlowBar::FlowBar(QWidget* parent) : QWidget(parent) {
    new FlowLayout(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void FlowBar::addSeparator() {
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
}

void FlowBar::actionEvent(QActionEvent* event) {
    auto* flow = static_cast<FlowLayout*>(layout());
    if (event->type() == QEvent::ActionAdded) {
        // The action is in actions() already, at the place of its widget.
        flow->insertWidget(static_cast<int>(actions().indexOf(event->action())),
                           widgetFor(event->action(), this));
    } else if (event->type() == QEvent::ActionRemoved) {
        for (int index = 0; index < flow->count(); ++index) {
            QWidget* widget = flow->itemAt(index)->widget();
            if (widget->property(kActionProperty).value<QAction*>() != event->action()) continue;
            delete flow->takeAt(index);
            delete widget;
            break;
        }
    }
    QWidget::actionEvent(event);
}

}  // namespace editor
