#include "base/link_caption.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace editor {

LinkCaption::LinkCaption(const QString& text, Glyph glyph, QWidget* parent)
    : QWidget(parent), text_(text) {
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
