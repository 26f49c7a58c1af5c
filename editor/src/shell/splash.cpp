/*
 * Paints a frameless splash window from code, with no image file. The constructor renders the
 * scene once into picture_, layering background, book, quill, panel and texts, and paintEvent()
 * then only copies that pixmap and adds the version number. Clicks and keys both end in
 * closeWhenModal(), so one class serves as a start-up picture that ignores input and as a dialog
 * that any click or key dismisses. The coordinates are fixed pixels of the picture, so moving one
 * element means checking its neighbours.
 */
#include "shell/splash.h"

#include "platform/qt/dialog_geometry.h"
#include "platform/qt/fonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace editor {
namespace {

// One pixel wider and higher than the picture: the pixmap fills columns 0 to 480 and rows 0 to
// 268, and the white fill in paintEvent() shows as a thin line at the right and bottom edges.
constexpr QSize kWindowSize(482, 270);
constexpr QSize kPictureSize(481, 269);
// The version text, in a 34-pixel font, sits on the picture's right-hand panel.
constexpr QPoint kVersionPlace(394, 105);
constexpr int kVersionPixels = 34;

QString versionText() {
    return QStringLiteral("%1.%2").arg(QB_VERSION_MAJOR).arg(QB_VERSION_MINOR);
}

// Paints back to front: vane, barbs, shaft, nib. The shaft has to come after the barbs to cover
// their inner ends.
void drawQuill(QPainter& p) {
    // A feather leaning over the open book: the vane as two curves, the shaft
    // as a line into the nib.
    QPainterPath vane;
    vane.moveTo(170, 40);
    vane.cubicTo(240, 45, 245, 120, 150, 175);
    vane.cubicTo(140, 130, 130, 80, 170, 40);
    QLinearGradient feather(150, 40, 200, 175);
    feather.setColorAt(0, QColor(0xff, 0xff, 0xff, 235));
    feather.setColorAt(1, QColor(0xd6, 0xe4, 0xf5, 210));
    p.setPen(QPen(QColor(0x9f, 0xb8, 0xd8), 1.2));
    p.setBrush(feather);
    p.drawPath(vane);
    p.setPen(QPen(QColor(0x7d, 0x95, 0xb8), 1));
    for (int barb = 0; barb < 9; ++barb) {
        // t runs from 0.12 to 0.84 down the shaft, and the barbs shorten with it: the first
        // reaches 20 pixels to the right, the last 20 - 8 * 1.5 = 8.
        const double t = 0.12 + barb * 0.09;
        const QPointF onShaft(170 - 28 * t, 42 + 140 * t);
        p.drawLine(onShaft, onShaft + QPointF(20 - barb * 1.5, -9));
    }
    p.setPen(QPen(QColor(0x55, 0x6a, 0x8c), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(172, 36), QPointF(138, 200));
    p.setPen(QPen(QColor(0x30, 0x30, 0x38), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(140, 190), QPointF(136, 208));
}

void drawBook(QPainter& p) {
    // An open book seen from the front: two pages bowed at the spine.
    const QColor pageColour(0xfb, 0xf8, 0xef);
    for (const bool left : {true, false}) {
        // Both pages use the same curves, mirrored about the spine at x = 120; the outer edges
        // land at 120 - 98 = 22 and 120 + 98 = 218, left of the panel that starts at 248.
        const double sign = left ? -1 : 1;
        QPainterPath sheet;
        sheet.moveTo(120, 232);
        sheet.cubicTo(120 + sign * 30, 214, 120 + sign * 70, 214, 120 + sign * 98, 222);
        sheet.lineTo(120 + sign * 98, 170);
        sheet.cubicTo(120 + sign * 70, 162, 120 + sign * 30, 162, 120, 180);
        sheet.closeSubpath();
        p.setPen(QPen(QColor(0x8a, 0x7a, 0x5c), 1.2));
        p.setBrush(pageColour);
        p.drawPath(sheet);
        p.setPen(QPen(QColor(0xb8, 0xae, 0x96), 1));
        for (int line = 0; line < 5; ++line) {
            const double y = 182 + line * 8;
            p.drawLine(QPointF(120 + sign * 14, y + 2), QPointF(120 + sign * 84, y - 2));
        }
    }
    p.setPen(QPen(QColor(0x6a, 0x3c, 0x22), 3));
    p.drawLine(QPointF(120, 180), QPointF(120, 232));
}

QPixmap drawPicture() {
    QPixmap pixmap(kPictureSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, kPictureSize.width(), kPictureSize.height());
    sky.setColorAt(0, QColor(0x16, 0x2c, 0x57));
    sky.setColorAt(1, QColor(0x1d, 0x6a, 0x86));
    // A new QPixmap has undefined content, so this opaque fill must cover the whole of it before
    // anything translucent is laid on top.
    p.fillRect(pixmap.rect(), sky);
    QRadialGradient glow(120, 150, 160);
    glow.setColorAt(0, QColor(0xff, 0xe9, 0xb0, 110));
    // Ending at alpha 0 matters: beyond the radius the gradient repeats its last colour, which
    // leaves the rest of the sky untouched.
    glow.setColorAt(1, QColor(0xff, 0xe9, 0xb0, 0));
    p.fillRect(pixmap.rect(), glow);

    // The book goes first so that the quill lies over its pages.
    drawBook(p);
    drawQuill(p);

    // The right-hand panel with the name; the version text goes below it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xff, 0xff, 28));
    p.drawRoundedRect(QRectF(248, 26, 214, 216), 10, 10);

    QFont title(QStringLiteral("serif"));
    title.setPixelSize(34);
    title.setItalic(true);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0xff, 0xf6, 0xdc));
    p.drawText(QRectF(248, 34, 214, 52), Qt::AlignCenter, QStringLiteral("Quillbind"));

    QFont subtitle = platform::chineseDialogFont();
    subtitle.setPixelSize(16);
    p.setFont(subtitle);
    p.setPen(QColor(0xd8, 0xe8, 0xf4));
    // This line ends at y = 84 + 22 = 106, just where the version text of paintEvent() begins.
    p.drawText(QRectF(248, 84, 214, 22), Qt::AlignCenter, TFormSplash::tr("电子书制作工具"));

    QFont small(QStringLiteral("sans"));
    small.setPixelSize(11);
    p.setFont(small);
    p.setPen(QColor(0xb0, 0xc8, 0xdc));
    p.drawText(QRectF(248, 212, 214, 20), Qt::AlignCenter, QStringLiteral("morvane software"));
    return pixmap;
}

}  // namespace

TFormSplash::TFormSplash(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(picture()) {
    setObjectName(QStringLiteral("TFormSplash"));
    // The picture covers the window: nothing to erase before painting it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(kWindowSize);
    platform::centreOverOwner(this, owner);
}

QPixmap TFormSplash::picture() { return drawPicture(); }

void TFormSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // WA_OpaquePaintEvent promises Qt that every pixel gets painted, and the picture alone misses
    // the last row and column.
    p.fillRect(rect(), Qt::white);
    p.drawPixmap(0, 0, picture_);
    QFont font(QStringLiteral("sans"));
    font.setPixelSize(kVersionPixels);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0xff, 0xd8, 0x70));
    const QFontMetrics metrics(font);
    // drawText() takes the baseline, so the ascent is added to make kVersionPlace the top left
    // corner of the text; an ascent of 32 puts the baseline at y = 137.
    p.drawText(kVersionPlace + QPoint(0, metrics.ascent()), versionText());
}

void TFormSplash::mousePressEvent(QMouseEvent*) { closeWhenModal(); }

// QDialog's own key handling is bypassed, so Escape does not close the window at start-up.
void TFormSplash::keyPressEvent(QKeyEvent*) { closeWhenModal(); }

void TFormSplash::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Key presses go to the widget with the focus; without this keyPressEvent() might not see
    // them.
    setFocus();
}

void TFormSplash::closeWhenModal() {
    if (isModal()) accept();
}

}  // namespace editor
