/*
 * Shrinks a window rectangle to the available area and only then moves it, because std::clamp
 * needs an upper bound that is not below the lower one.
 */
#include "window_geometry.h"

#include <algorithm>

namespace reader {

QRect fitOnScreen(const QRect& window, const QRect& available) {
    QRect fitted(window.topLeft(), window.size().boundedTo(available.size()));
    // In an area 1920 wide from 0, a window 400 wide at 1800 moves to 1520.
    fitted.moveLeft(std::clamp(fitted.left(), available.left(),
                               available.left() + available.width() - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), available.top(),
                              available.top() + available.height() - fitted.height()));
    return fitted;
}

}  // namespace reader
