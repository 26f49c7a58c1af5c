/*
 * Converts dialog-template units into pixels for a font and places a window over its owner. A
 * DialogUnits object measures the font once, when it is built, and its later conversions use those
 * two numbers. Two small helpers make a sunken line and a white band as children of a given
 * parent.
 */
#include "platform/qt/dialog_geometry.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QGuiApplication>
#include <QLayout>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace platform {

namespace {

// The average width is taken over the Latin letters, as dialog templates
// measure it.
const QString kAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

// With a base of 6.5 pixels, 25 units at 4 per base give 40.625, rounded to 41.
int toPixels(int units, double base, int perBase) {
    return static_cast<int>(std::lround(units * base / perBase));
}

QScreen* screenOf(QWidget* window, QWidget* owner) {
    if (owner && owner->screen()) return owner->screen();
    if (window->screen()) return window->screen();
    return QGuiApplication::primaryScreen();
}

bool canCentreOver(const QWidget* owner) {
    return owner && owner->isVisible() && !owner->isMinimized();
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetricsF metrics(font);
    averageCharWidth_ = metrics.horizontalAdvance(kAlphabet) / kAlphabet.size();
    charHeight_ = metrics.height();
}

int DialogUnits::x(int units) const { return toPixels(units, averageCharWidth_, 4); }

int DialogUnits::y(int units) const { return toPixels(units, charHeight_, 8); }

QSize DialogUnits::size(int width, int height) const { return {x(width), y(height)}; }

QRect centredInside(const QRect& target, const QSize& size, const QRect& workArea) {
    QRect placed(QPoint(), size);
    placed.moveCenter(target.center());
    // Left and top are corrected last, so a window too large for the work area keeps its top left
    // corner in view. A width of 1200 centred on a screen from 0 to 999 starts at -100, moves to
    // -200 and ends at 0.
    if (placed.right() > workArea.right()) placed.moveRight(workArea.right());
    if (placed.bottom() > workArea.bottom()) placed.moveBottom(workArea.bottom());
    if (placed.left() < workArea.left()) placed.moveLeft(workArea.left());
    if (placed.top() < workArea.top()) placed.moveTop(workArea.top());
    return placed;
}

void centreOverOwner(QWidget* window, QWidget* owner) {
    // Style, layout and size must be settled here, as the position is worked out from
    // window->size().
    window->ensurePolished();
    if (QLayout* layout = window->layout()) layout->activate();
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();

    const QScreen* screen = screenOf(window, owner);
    const QRect workArea = screen ? screen->availableGeometry() : QRect();
    const QRect target = canCentreOver(owner) ? owner->window()->frameGeometry() : workArea;
    window->move(centredInside(target, window->size(), workArea).topLeft());
}

QFrame* etchedLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QWidget* whiteBand(QWidget* parent) {
    auto* band = new QWidget(parent);
    // Without this a plain child widget would not paint the palette's white.
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, Qt::white);
    band->setPalette(palette);
    return band;
}

}  // namespace platform
