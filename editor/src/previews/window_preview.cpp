/*
 * Paints a small picture of a window frame from two stored values, a border style and a set of
 * icon bits. Each setter stores its value and asks for a repaint, and paintEvent works out the
 * whole layout again from the current values, so no drawing state is kept between repaints. The
 * drawing goes from the outside in: border, caption band, client area, book icon, caption buttons
 * from the right, and last the title in the space that remains.
 */
#include "previews/window_preview.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr QSize kOuterSize(269, 104);

bool isToolWindow(project::BorderStyle style) {
    return style == project::BorderStyle::ToolWindow ||
           style == project::BorderStyle::SizeableToolWindow;
}

bool isSizeable(project::BorderStyle style) {
    return style == project::BorderStyle::Sizeable ||
           style == project::BorderStyle::SizeableToolWindow;
}

// One caption button with its glyph.
void drawCaptionButton(QPainter& painter, const QRect& box, std::uint8_t icon) {
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.setBrush(icon == project::kBorderIconClose ? QColor(0xE8, 0x4A, 0x3C)
                                                       : QColor(0xF0, 0xF0, 0xF0));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so the box is
    // shrunk by one to keep the outline inside it.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(icon == project::kBorderIconClose ? Qt::white : Qt::black, 1.5));
    painter.setBrush(Qt::NoBrush);
    // The glyph takes the middle third: an 18-pixel button is inset by 6 on each side, which
    // leaves 6 by 6.
    const QRect glyph =
        box.adjusted(box.width() / 3, box.height() / 3, -box.width() / 3, -box.height() / 3);
    switch (icon) {
    case project::kBorderIconClose:
        painter.drawLine(glyph.topLeft(), glyph.bottomRight());
        painter.drawLine(glyph.topRight(), glyph.bottomLeft());
        break;
    case project::kBorderIconMaximize: painter.drawRect(glyph); break;
    default: painter.drawLine(glyph.bottomLeft(), glyph.bottomRight()); break;
    }
}

}  // namespace

TFormWindowPreview::TFormWindowPreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TFormWindowPreview"));
    setWindowTitle(tr("我的 EBook"));
    setFixedSize(kOuterSize);
    setAccessibleName(tr("窗体风格预览"));
}

void TFormWindowPreview::setBorderStyle(project::BorderStyle style) {
    style_ = style;
    update();
}

void TFormWindowPreview::setBorderIcons(std::uint8_t icons) {
    icons_ = icons;
    update();
}

void TFormWindowPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect frame = rect();
    const QColor client = palette().color(QPalette::Window);
    if (!hasCaptionBar()) {
        painter.fillRect(frame, client);
        painter.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1, Qt::DashLine));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        return;
    }
    // The border: a thick frame for sizeable windows, a single line otherwise.
    const int border = isSizeable(style_) ? 4 : 1;
    painter.fillRect(frame, QColor(0xC8, 0xD4, 0xE4));
    painter.setPen(QColor(0x40, 0x50, 0x70));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    // From here on the layout is measured inside the border; a sizeable frame of 269 by 104 leaves
    // 261 by 96.
    frame.adjust(border, border, -border, -border);

    const bool tool = isToolWindow(style_);
    const int captionHeight = tool ? 16 : 22;
    const QRect caption(frame.left(), frame.top(), frame.width(), captionHeight);
    QLinearGradient band(caption.topLeft(), caption.topRight());
    band.setColorAt(0, QColor(0x1C, 0x4E, 0x9C));
    band.setColorAt(1, QColor(0x7A, 0xA6, 0xE0));
    painter.fillRect(caption, band);
    painter.fillRect(frame.adjusted(0, captionHeight, 0, 0), client);

    int textLeft = caption.left() + 4;
    if (!tool) {
        // The window's icon: a small book.
        const QRect book(caption.left() + 4, caption.top() + 3, 14, captionHeight - 6);
        painter.fillRect(book, QColor(0xF4, 0xE1, 0xA6));
        // The book's spine: 14 - 14 + 3 leaves a strip 3 pixels wide at the left edge.
        painter.fillRect(book.adjusted(0, 0, -book.width() + 3, 0), QColor(0x9C, 0x3A, 0x22));
        textLeft = book.right() + 5;
    }

    // Caption buttons from the right: close, maximise, minimise.
    const int buttonSize = captionHeight - 4;
    QRect button(caption.right() - buttonSize - 1, caption.top() + 2, buttonSize, buttonSize);
    for (const std::uint8_t icon :
         {project::kBorderIconClose, project::kBorderIconMaximize, project::kBorderIconMinimize}) {
        // An icon that is off takes no space, so the buttons after it move to the right.
        if ((icons_ & icon) == 0) continue;
        drawCaptionButton(painter, button, icon);
        // After the loop this rectangle lies at the next free place, and its right edge limits the
        // title below. With a sizeable frame and all three icons the title runs from 26 to 202.
        button.translate(-buttonSize - 2, 0);
    }

    QFont font = this->font();
    font.setBold(true);
    if (tool) font.setPointSizeF(font.pointSizeF() * 0.85);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(textLeft, caption.top(), button.right() - textLeft, captionHeight),
                     Qt::AlignVCenter | Qt::AlignLeft, windowTitle());
}

void TFormWindowPreview::closeEvent(QCloseEvent* event) { event->ignore(); }
