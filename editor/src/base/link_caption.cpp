#include "base/link_caption.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace editor {
namespace {

// What a screen reader meets: a link with the caption's text and a press.
class LinkCaptionAccessible final : public QAccessibleWidget {
public:
    explicit LinkCaptionAccessible(LinkCaption* caption)
        : QAccessibleWidget(caption, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? caption()->text() : QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction()) Q_EMIT caption()->activated();
    }

private:
    LinkCaption* caption() const { return static_cast<LinkCaption*>(widget()); }
};

QAccessibleInterface* accessibleLinkCaption(const QString& className, QObject* object) {
    return className == QLatin1String(LinkCaption::staticMetaObject.className())
               ? new LinkCaptionAccessible(static_cast<LinkCaption*>(object))
               : nullptr;
}

}  // namespace

LinkCaption::LinkCaption(const QString& text, Glyph glyph, QWidget* parent)
    : QWidget(parent), text_(text) {
    static const bool accessible = [] {
        QAccessible::installFactory(accessibleLinkCaption);
        return true;
    }();
    Q_UNUSED(accessible);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    auto* icon = new QLabel(this);
    icon->setPixmap(glyphIcon(glyph).pixmap(16, 16));
    auto* link = new QLabel(this);
    link->setTextFormat(Qt::RichText);
    link->setText(
        QStringLiteral("<a href=\"#\" style=\"color:#1c4fa0;\">%1</a>").arg(text.toHtmlEscaped()));
    link->setTextInteractionFlags(Qt::NoTextInteraction);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(5);
    row->addWidget(icon);
    row->addWidget(link);
    row->addStretch();
}

// A button released outside the caption does not activate it, so a press can be cancelled by
// dragging away.
void LinkCaption::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit activated();
}

void LinkCaption::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        emit activated();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LinkCaption::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!hasFocus()) return;
    QStylePainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.backgroundColor = palette().color(backgroundRole());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

}  // namespace editor
