/*
 * Picks and paints the small icons that mark each page of the contents tree. A caller passes three
 * facts about a page to tocPicture and hands the enumerator it returns to tocPictureIcon. That
 * function uses the enumerator as an index into a table painted once, on its first call, and
 * shared by later calls. Painting needs a running Qt GUI application, so the first call must not
 * come from a static initializer.
 */
#include "toc/toc_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>

namespace editor {
namespace {

constexpr int kSize = 16;

// A sheet with a folded corner; a linked page carries lines of text, one
// without link an empty dashed outline.
void drawPage(QPainter& painter, bool hasLink) {
    // Coordinates end in .5 so that a pen one unit wide covers whole pixels; on whole numbers,
    // antialiasing would blur each straight edge over two.
    QPainterPath sheet;
    sheet.moveTo(3.5, 1.5);
    sheet.lineTo(9.5, 1.5);
    sheet.lineTo(12.5, 4.5);
    sheet.lineTo(12.5, 14.5);
    sheet.lineTo(3.5, 14.5);
    sheet.closeSubpath();
    painter.setBrush(Qt::white);
    painter.setPen(QPen(hasLink ? QColor(70, 90, 120) : QColor(140, 140, 140), 1,
                        hasLink ? Qt::SolidLine : Qt::DashLine));
    painter.drawPath(sheet);
    painter.setPen(QPen(QColor(140, 140, 140), 1));
    painter.drawLine(QPointF(9.5, 1.5), QPointF(9.5, 4.5));
    painter.drawLine(QPointF(9.5, 4.5), QPointF(12.5, 4.5));
    if (!hasLink) return;
    painter.setPen(QPen(QColor(40, 100, 200), 1));
    // y takes 7, 9 and 11, giving lines at 7.5, 9.5 and 11.5, clear of the fold above and the
    // bottom edge at 14.5.
    for (int y = 7; y <= 12; y += 2) painter.drawLine(QPointF(5, y + 0.5), QPointF(11, y + 0.5));
}

// A folder; open, its front leans back. Without link it is grey.
void drawFolder(QPainter& painter, bool open, bool hasLink) {
    const QColor back = hasLink ? QColor(214, 166, 48) : QColor(150, 150, 150);
    const QColor front = hasLink ? QColor(246, 204, 92) : QColor(200, 200, 200);
    painter.setPen(QPen(back.darker(140), 1));
    painter.setBrush(back);
    QPainterPath body;
    body.moveTo(1.5, 3.5);
    body.lineTo(6.5, 3.5);
    body.lineTo(7.5, 4.5);
    body.lineTo(14.5, 4.5);
    body.lineTo(14.5, 13.5);
    body.lineTo(1.5, 13.5);
    body.closeSubpath();
    painter.drawPath(body);
    painter.setBrush(front);
    // The front goes over the body painted above. The open flap has its top edge two units right
    // of its base.
    if (open) {
        QPainterPath flap;
        flap.moveTo(3.5, 7.5);
        flap.lineTo(15.5, 7.5);
        flap.lineTo(13.5, 13.5);
        flap.lineTo(1.5, 13.5);
        flap.closeSubpath();
        painter.drawPath(flap);
    } else {
        painter.drawRect(QRectF(1.5, 6.5, 13, 7));
    }
}

QIcon draw(TocPicture picture) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (picture) {
    case TocPicture::Page: drawPage(painter, true); break;
    case TocPicture::PageWithoutLink: drawPage(painter, false); break;
    case TocPicture::ClosedFolder: drawFolder(painter, false, true); break;
    case TocPicture::ClosedFolderWithoutLink: drawFolder(painter, false, false); break;
    case TocPicture::OpenFolder: drawFolder(painter, true, true); break;
    case TocPicture::OpenFolderWithoutLink: drawFolder(painter, true, false); break;
    }
    // Painting ends before the icon copies the pixmap, because a pixmap still being painted cannot
    // simply be shared.
    painter.end();
    return QIcon(pixmap);
}

}  // namespace

TocPicture tocPicture(bool hasChildren, bool expanded, bool hasLink) {
    // Without children, expanded is ignored: false, true, false gives PageWithoutLink.
    if (!hasChildren) return hasLink ? TocPicture::Page : TocPicture::PageWithoutLink;
    if (expanded) return hasLink ? TocPicture::OpenFolder : TocPicture::OpenFolderWithoutLink;
    return hasLink ? TocPicture::ClosedFolder : TocPicture::ClosedFolderWithoutLink;
}

const QIcon& tocPictureIcon(TocPicture picture) {
    // Slot i holds the picture whose enumerator has value i, so the array size must grow with
    // TocPicture, or the lookup below runs past the end.
    static const std::array<QIcon, 6> icons = [] {
        std::array<QIcon, 6> drawn;
        for (std::size_t i = 0; i < drawn.size(); ++i) drawn[i] = draw(static_cast<TocPicture>(i));
        return drawn;
    }();
    return icons[static_cast<std::size_t>(picture)];
}

}  // namespace editor
