#include "platform/qt/fonts.h"

#include <QStringList>

namespace platform {

QFont chineseDialogFont(int pointSize) {
    QFont font;
    // Tried in order; the first one the system has wins.
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"),
                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    font.setPointSize(pointSize);
    return font;
}

}  // namespace platform
