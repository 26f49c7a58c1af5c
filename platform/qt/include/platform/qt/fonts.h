#pragma once
// Fonts of the Chinese dialogs.

#include "platform/qt/export.h"

#include <QFont>

namespace platform {

// "宋体" (SimSun) where the system has it, otherwise a CJK font of the system
// (WenQuanYi Micro Hei on Debian), so Chinese texts never show as boxes.
QB_PLATFORM_QT_API QFont chineseDialogFont(int pointSize = 9);

}  // namespace platform
