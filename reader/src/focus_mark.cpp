/*
 * Draws a border round a pane while it holds the keyboard focus: follow() turns the application's
 * focus changes into marked_ and asks for a repaint, and paintEvent() draws from that flag.
 */
#include "focus_mark.h"

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>

namespace reader {
namespace {

constexpr int kMarkWidth = 2;

}  // namespace

FocusMark::FocusMark(QWidget* pane, QWidget* parent) : QFrame(parent), pane_(pane) {
    auto* layout = new QVBoxLayout(this);
    // The room of the mark is kept when it is not drawn, so nothing moves.
    layout->setContentsMargins(kMarkWidth, kMarkWidth, kMarkWidth, kMarkWidth);
    layout->addWidget(pane);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusMark::follow(QWidget* focused) {
    const bool inside = focused && (focused == pane_ || pane_->isAncestorOf(focused));
    if (inside == marked_) return;
    marked_ = inside;
    update();
}

void FocusMark::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!marked_) return;
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight), kMarkWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    // A pen straddles its line, so the rectangle shrinks by half the width: with width 2, one
    // pixel a side, and the stroke fills the 2-pixel margin.
    painter.drawRect(QRectF(rect()).adjusted(kMarkWidth / 2.0, kMarkWidth / 2.0, -kMarkWidth / 2.0,
                                             -kMarkWidth / 2.0));
}

}  // namespace reader
