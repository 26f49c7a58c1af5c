#include "base/glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace editor {
namespace {

// Every glyph is drawn on a 32 x 32 grid and scaled to the pixmap.
constexpr int kGrid = 32;

const QColor kInk(0x33, 0x44, 0x66);
const QColor kBlue(0x2f, 0x6f, 0xc0);
const QColor kGreen(0x2e, 0x9a, 0x4a);
const QColor kRed(0xc8, 0x3a, 0x32);
const QColor kYellow(0xf0, 0xc0, 0x40);
const QColor kPaper(0xfc, 0xfc, 0xf6);

// The outline cuts the top right corner from (20, 3) to (26, 9), and the polyline then adds the
// two inner edges of the fold. The optional rules fall at y = 13, 17, 21 and 25, inside the sheet
// that ends at 29.
void page(QPainter& p, bool lines) {
    QPainterPath sheet;
    sheet.moveTo(7, 3);
    sheet.lineTo(20, 3);
    sheet.lineTo(26, 9);
    sheet.lineTo(26, 29);
    sheet.lineTo(7, 29);
    sheet.closeSubpath();
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawPath(sheet);
    p.drawPolyline(QPolygonF({QPointF(20, 3), QPointF(20, 9), QPointF(26, 9)}));
    if (!lines) return;
    p.setPen(QPen(kBlue, 1.5));
    for (int y = 13; y <= 25; y += 4) p.drawLine(QPointF(10, y), QPointF(23, y));
}

// The darker tab goes first because the body, starting at y = 10, has to cover its lower half;
// only the part from 7 to 10 stays visible.
void folder(QPainter& p) {
    p.setPen(QPen(kInk.darker(110), 1.5));
    p.setBrush(kYellow.darker(115));
    p.drawRoundedRect(QRectF(3, 7, 12, 6), 1.5, 1.5);
    p.setBrush(kYellow);
    p.drawRoundedRect(QRectF(3, 10, 26, 18), 2, 2);
}

// The paper block is drawn first and lies to the right of and below the cover, so a strip of pages
// shows from x = 23 to 27 and from y = 26 to 28. The light spine line stops half a unit short of
// the cover's top and bottom edges.
void book(QPainter& p, const QColor& cover) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 6, 18, 22));
    p.setBrush(cover);
    p.drawRoundedRect(QRectF(5, 3, 18, 23), 2, 2);
    p.setPen(QPen(kPaper, 1.5));
    p.drawLine(QPointF(9, 3.5), QPointF(9, 25.5));
}

void disk(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 3, 3);
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 4, 14, 9));
    p.setBrush(kInk);
    p.drawRect(QRectF(10, 19, 12, 9));
}

// The font is sized in pixels, not points, so it follows the painter's scale instead of the
// screen's resolution: 20 units become 10 pixels in a 16-pixel pixmap. The changed font stays set
// on the painter.
void circleSign(QPainter& p, const QColor& colour, const QString& sign) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(3, 3, 26, 26));
    QFont font = p.font();
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, sign);
}

// The painter turns by 45 degrees after each tooth, so eight teeth close the circle. A tooth
// reaches from 6 to 14 units off the centre, and the disc of radius 10 hides its inner part. Pen
// and brush are set before save(), so restore() drops only the translation and rotation and the
// disc keeps the teeth's colour.
void gear(QPainter& p, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.save();
    p.translate(16, 16);
    for (int tooth = 0; tooth < 8; ++tooth) {
        p.drawRect(QRectF(-3, -14, 6, 8));
        p.rotate(45);
    }
    p.restore();
    p.drawEllipse(QPointF(16, 16), 10, 10);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(16, 16), 4, 4);
}

// The triangle points right: its corners are the two left corners of the box and the middle of the
// right edge.
void playTriangle(QPainter& p, const QRectF& box) {
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawPolygon(
        QPolygonF({box.topLeft(), QPointF(box.right(), box.center().y()), box.bottomLeft()}));
}

// Content added by a caller has the area below the title strip, y from 10 to 27; Bars keeps one
// unit away from the frame so that the outline stays visible.
void windowFrame(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(3, 5, 26, 22));
    p.setBrush(kBlue);
    p.drawRect(QRectF(3, 5, 26, 5));
}

void picture(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(0xd8, 0xea, 0xfa));
    p.drawRect(QRectF(3, 6, 26, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(kYellow);
    p.drawEllipse(QPointF(22, 12), 3, 3);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygonF({QPointF(4, 25), QPointF(12, 13), QPointF(20, 25)}));
}

// A curved arrow turning back to the left (undo), or mirrored (redo).
void turnArrow(QPainter& p, bool mirrored) {
    if (mirrored) {
        p.translate(32, 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(kBlue, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath turn(QPointF(9, 12));
    turn.cubicTo(QPointF(22, 8), QPointF(30, 16), QPointF(24, 25));
    p.drawPath(turn);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPolygon(QPolygonF({QPointF(3, 12), QPointF(12, 4), QPointF(12, 20)}));
}

void draw(QPainter& p, Glyph glyph) {
    switch (glyph) {
    case Glyph::New:
        page(p, false);
        p.setPen(QPen(kGreen, 3));
        p.drawLine(QPointF(16.5, 12), QPointF(16.5, 24));
        p.drawLine(QPointF(10.5, 18), QPointF(22.5, 18));
        break;
    case Glyph::Wizard:
        page(p, false);
        p.setPen(QPen(kInk, 2.5));
        p.drawLine(QPointF(10, 26), QPointF(21, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(kYellow.darker(110));
        p.drawEllipse(QPointF(22, 12), 3.5, 3.5);
        break;
    case Glyph::Open:
        folder(p);
        p.setPen(QPen(kGreen, 3));
        p.drawLine(QPointF(16, 25), QPointF(16, 15));
        p.drawPolyline(QPolygonF({QPointF(11, 19), QPointF(16, 14), QPointF(21, 19)}));
        break;
    case Glyph::Save: disk(p); break;
    case Glyph::SaveAs:
        disk(p);
        p.setPen(QPen(kYellow.darker(120), 3));
        p.drawLine(QPointF(16, 27), QPointF(29, 14));
        break;
    case Glyph::Undo: turnArrow(p, false); break;
    case Glyph::Redo: turnArrow(p, true); break;
    case Glyph::Exit:
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(0xa0, 0x70, 0x40));
        p.drawRect(QRectF(5, 3, 14, 26));
        p.setPen(QPen(kRed, 3));
        p.drawLine(QPointF(14, 16), QPointF(29, 16));
        p.drawPolyline(QPolygonF({QPointF(24, 11), QPointF(29, 16), QPointF(24, 21)}));
        break;
    case Glyph::TaskList:
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(0xc8, 0x9a, 0x60));
        p.drawRoundedRect(QRectF(5, 4, 22, 26), 2, 2);
        p.setBrush(kPaper);
        p.drawRect(QRectF(8, 8, 16, 19));
        p.setPen(QPen(kGreen, 2));
        for (int y = 12; y <= 22; y += 5)
            p.drawPolyline(QPolygonF({QPointF(10, y), QPointF(12, y + 2), QPointF(15, y - 2)}));
        p.setPen(QPen(kInk, 1.5));
        for (int y = 12; y <= 22; y += 5) p.drawLine(QPointF(17, y + 0.5), QPointF(22, y + 0.5));
        break;
    case Glyph::Preview:
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(kPaper);
        p.drawEllipse(QRectF(2, 8, 28, 16));
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(16, 16), 6, 6);
        p.setBrush(kInk);
        p.drawEllipse(QPointF(16, 16), 2.5, 2.5);
        break;
    case Glyph::Compile:
        book(p, kRed);
        p.setPen(QPen(kInk, 1));
        p.setBrush(kYellow);
        p.drawPolygon(QPolygonF({QPointF(20, 8), QPointF(13, 19), QPointF(18, 19), QPointF(15, 30),
                                 QPointF(25, 16), QPointF(19, 16), QPointF(23, 8)}));
        break;
    case Glyph::Defaults:
        page(p, true);
        p.save();
        p.translate(10, 10);
        p.scale(0.5, 0.5);
        gear(p, kGreen);
        p.restore();
        break;
    case Glyph::Launch:
        book(p, kBlue);
        playTriangle(p, QRectF(15, 13, 14, 16));
        break;
    case Glyph::OutputFolder:
        folder(p);
        p.setPen(QPen(kInk, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(15, 18), 5, 5);
        p.drawLine(QPointF(19, 22), QPointF(25, 27));
        break;
    case Glyph::Options: gear(p, kInk); break;
    case Glyph::Help: circleSign(p, kBlue, QStringLiteral("?")); break;
    case Glyph::WebSite:
        p.setPen(QPen(kBlue, 1.5));
        p.setBrush(QColor(0xd8, 0xea, 0xfa));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(10, 3, 12, 26));
        p.drawLine(QPointF(3, 16), QPointF(29, 16));
        p.drawLine(QPointF(16, 3), QPointF(16, 29));
        break;
    case Glyph::About:
    case Glyph::AboutDialog: circleSign(p, kBlue, QStringLiteral("i")); break;
    case Glyph::Ok:
        p.setPen(QPen(kGreen, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(5, 17), QPointF(12, 24), QPointF(27, 8)}));
        break;
    case Glyph::Cancel:
        p.setPen(QPen(kRed, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 7), QPointF(25, 25));
        p.drawLine(QPointF(25, 7), QPointF(7, 25));
        break;
    case Glyph::Marker: playTriangle(p, QRectF(9, 7, 16, 18)); break;
    case Glyph::Details: page(p, true); break;
    case Glyph::CompilerOptions: gear(p, kBlue); break;
    case Glyph::Files:
        folder(p);
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(9, 13, 8, 11));
        p.drawRect(QRectF(15, 15, 8, 11));
        break;
    case Glyph::Fonts: {
        QFont font = p.font();
        font.setPixelSize(28);
        font.setBold(true);
        font.setFamily(QStringLiteral("serif"));
        p.setFont(font);
        p.setPen(kInk);
        p.drawText(QRectF(0, 0, kGrid, kGrid), Qt::AlignCenter, QStringLiteral("A"));
        break;
    }
    case Glyph::BookIcon: book(p, kGreen); break;
    case Glyph::Toc:
        for (int row = 0; row < 4; ++row) {
            const double y = 6 + row * 6.5;
            const double indent = row == 1 || row == 2 ? 6 : 0;
            p.setPen(Qt::NoPen);
            p.setBrush(kBlue);
            p.drawRect(QRectF(4 + indent, y, 4, 4));
            p.setPen(QPen(kInk, 2));
            p.drawLine(QPointF(11 + indent, y + 2), QPointF(28, y + 2));
        }
        break;
    case Glyph::Splash: picture(p); break;
    case Glyph::WindowStyle:
        windowFrame(p);
        p.setPen(QPen(kRed, 2));
        p.drawLine(QPointF(14, 20), QPointF(26, 20));
        p.drawLine(QPointF(26, 14), QPointF(26, 25));
        break;
    case Glyph::Bars:
        windowFrame(p);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xb0, 0xb8, 0xc8));
        p.drawRect(QRectF(4, 11, 24, 4));
        p.drawRect(QRectF(4, 22, 24, 4));
        break;
    case Glyph::Logo: {
        QPolygonF star;
        for (int point = 0; point < 10; ++point) {
            const double radius = point % 2 == 0 ? 14 : 6;
            const double angle = -std::numbers::pi / 2 + point * std::numbers::pi / 5;
            star << QPointF(16 + radius * std::cos(angle), 17 + radius * std::sin(angle));
        }
        p.setPen(QPen(kInk, 1));
        p.setBrush(kYellow);
        p.drawPolygon(star);
        break;
    }
    }
}

// A new pixmap has undefined content, so it is filled with transparency before anything is
// painted.
QPixmap render(Glyph glyph, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The casts keep the factor fractional: 16 / 32 as integers would be 0 and collapse the
    // drawing, while here it is 0.5.
    painter.scale(double(size) / kGrid, double(size) / kGrid);
    draw(painter, glyph);
    return pixmap;
}

}  // namespace

// Each size is painted from the shapes rather than resampled from another pixmap, so strokes keep
// their proportions. Nothing is cached, so every call paints all five sizes again.
QIcon glyphIcon(Glyph glyph) {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) icon.addPixmap(render(glyph, size));
    return icon;
}

}  // namespace editor
