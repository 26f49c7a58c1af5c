#pragma once
// Dialog geometry shared by the Qt windows: dialog units, the placement of a
// dialog over its owner, and the etched lines and white heading band of
// dialog templates.

#include "platform/qt/export.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <Qt>

class QFrame;
class QWidget;

namespace platform {

// The layout unit of dialog templates: a quarter of the font's average
// character width horizontally, an eighth of its height vertically. Layouts
// measured in it keep their proportions with any font.
class QB_PLATFORM_QT_API DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int x(int units) const;
    int y(int units) const;
    QSize size(int width, int height) const;

private:
    double averageCharWidth_;
    double charHeight_;
};

// The frame of a dialog: a caption, a window menu and a close box, no
// minimise or maximise box. Qt passes the hints on to the window manager as
// given only with Qt::CustomizeWindowHint; a dialog of fixed size adds
// Qt::MSWindowsFixedSizeDialogHint.
inline constexpr Qt::WindowFlags kDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                                Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                Qt::WindowCloseButtonHint;

// The rectangle of `size` centred on `target`, then moved inside `workArea`
// where it would stick out (its top left stays inside when it is larger).
QB_PLATFORM_QT_API QRect centredInside(const QRect& target, const QSize& size,
                                       const QRect& workArea);

// Moves a top-level `window` to the centre of `owner`, or of the screen's work
// area when there is no owner or the owner is hidden or minimised, keeping it
// inside the work area. The window keeps its size; call before showing it.
QB_PLATFORM_QT_API void centreOverOwner(QWidget* window, QWidget* owner);

// A sunken horizontal line: the etched separator of dialog templates.
QB_PLATFORM_QT_API QFrame* etchedLine(QWidget* parent);

// A widget filled with white: the heading band at the top of the progress
// window and the wizard. The caller gives it its height and its texts.
QB_PLATFORM_QT_API QWidget* whiteBand(QWidget* parent);

}  // namespace platform
