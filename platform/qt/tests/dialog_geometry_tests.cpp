/*
 * Checks how dialogs are placed and measured: centring a rectangle over a target within a work
 * area, converting dialog units to pixels, and the font used for Chinese dialogs. The placement
 * cases are pure arithmetic, while the other tests depend on the font that the system supplies.
 */
#include "platform/qt/dialog_geometry.h"
#include "platform/qt/fonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

struct PlacementCase {
    const char* name;
    QRect target;
    QSize size;
    QRect expected;

    friend void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }
};

class CentredInside : public testing::TestWithParam<PlacementCase> {};

const QRect kWorkArea(0, 0, 1000, 700);

TEST_P(CentredInside, CentresAndStaysInTheWorkArea) {
    EXPECT_EQ(platform::centredInside(GetParam().target, GetParam().size, kWorkArea),
              GetParam().expected);
}

// In the first case the left edge is 100 + (400 - 200) / 2 = 200. In the second, centring gives
// 700, 500; the right edge would be at 1100 and the bottom at 800, so the rectangle moves back to
// 600, 400. When the size exceeds the work area, the top left corner has priority.
const PlacementCase kPlacementCases[] = {
    {"CentredOnTarget", QRect(100, 100, 400, 300), QSize(200, 100), QRect(200, 200, 200, 100)},
    {"PushedBackFromTheRightAndBottom", QRect(800, 600, 200, 100), QSize(400, 300),
     QRect(600, 400, 400, 300)},
    {"PushedBackFromTheLeftAndTop", QRect(-300, -200, 100, 100), QSize(300, 200),
     QRect(0, 0, 300, 200)},
    {"LargerThanTheWorkAreaKeepsItsTopLeftInside", kWorkArea, QSize(1200, 900),
     QRect(0, 0, 1200, 900)},
};

INSTANTIATE_TEST_SUITE_P(Cases, CentredInside, testing::ValuesIn(kPlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DialogUnits, AreQuartersOfTheAverageLetterAndEighthsOfTheLine) {
    const QFont font = platform::chineseDialogFont();
    const QFontMetricsF metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const platform::DialogUnits units(font);
    // Four units make one average letter, so 4 * 52 units span all 52 letters; the long stretch
    // keeps rounding small against the tolerance.
    EXPECT_NEAR(units.x(4 * 52), metrics.horizontalAdvance(letters), 1.0);
    EXPECT_NEAR(units.y(8 * 10), 10 * metrics.height(), 1.0);
}

TEST(ChineseDialogFont, HasGlyphsForTheWizardTexts) {
    const QFont font = platform::chineseDialogFont();
    EXPECT_EQ(font.pointSize(), 9);
    const QFontMetrics metrics(font);
    for (const QChar c : QStringLiteral("选择开始页完成取消向导闪屏"))
        EXPECT_TRUE(metrics.inFont(c)) << "no glyph for " << QString(c).toStdString() << " in "
                                       << QFontInfo(font).family().toStdString();
}

}  // namespace
