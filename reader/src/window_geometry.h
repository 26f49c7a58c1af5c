#pragma once
// Keeping the reader window on the screen: a book may ask for a size or a
// place that the reader's screen does not have.

#include <QRect>

namespace reader {

// `window` (frame included) shrunk to fit `available` and moved so that all of
// it, title bar first, lies on `available`.
QRect fitOnScreen(const QRect& window, const QRect& available);

}  // namespace reader
