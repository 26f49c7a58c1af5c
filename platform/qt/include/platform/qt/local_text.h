#pragma once
// Texts cross the UI hooks and the binary interfaces as 8-bit strings in the
// locale's code page; Qt works in Unicode. These convert at the border.

#include "platform/qt/export.h"

#include <QString>

#include <string>

namespace platform {

QB_PLATFORM_QT_API QString fromLocalText(const std::string& text);
QB_PLATFORM_QT_API std::string toLocalText(const QString& text);

}  // namespace platform
