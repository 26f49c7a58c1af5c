/*
 * Paints the same small vector picture at five pixel sizes and collects them in one QIcon, so that
 * Qt can pick a close match for the title bar or header.
 */
#include "wizard_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace wizard {

namespace {

QPixmap drawBook(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // All coordinates below are on a 32 x 32 grid; size 16 scales them by 0.5 and size 48 by 1.5.
    painter.scale(size / 32.0, size / 32.0);

    // Pages, then the cover over them, then the spine.
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.8));
    painter.setBrush(QColor(0xFA, 0xF6, 0xE8));
    // Offset from the cover by 3 right and 2 down, so a strip of pages shows at its right and
    // bottom edges.
    painter.drawRoundedRect(QRectF(7, 5, 20, 24), 1.5, 1.5);
    painter.setPen(QPen(QColor(0x1E, 0x3A, 0x6E), 1.0));
    painter.setBrush(QColor(0x2F, 0x5D, 0xA8));
    painter.drawRoundedRect(QRectF(4, 3, 20, 24), 2, 2);
    painter.setBrush(QColor(0x1E, 0x3A, 0x6E));
    painter.drawRect(QRectF(4, 3, 4, 24));
    painter.setPen(QPen(QColor(0xE8, 0xC5, 0x47), 1.2));
    painter.drawLine(QPointF(11, 9), QPointF(20, 9));

    // A quill across the cover.
    QPainterPath feather;
    feather.moveTo(29, 2);
    feather.cubicTo(22, 6, 16, 14, 13, 24);
    feather.cubicTo(19, 17, 25, 11, 29, 2);
    painter.setPen(QPen(QColor(0x6B, 0x6B, 0x6B), 0.6));
    painter.setBrush(Qt::white);
    painter.drawPath(feather);
    painter.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.0));
    painter.drawLine(QPointF(13, 24), QPointF(11.5, 28));
    return pixmap;
}

}  // namespace

QIcon wizardIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) icon.addPixmap(drawBook(size));
    return icon;
}

}  // namespace wizard
