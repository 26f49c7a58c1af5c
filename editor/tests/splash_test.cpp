// The splash window: the about box closes on the first key or click; the
// start-up splash ignores both.

#include "shell/splash.h"

#include "modal.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(Splash, IsAFixedBorderlessWindowOnTop) {
    editor::TFormSplash splash;
    EXPECT_EQ(splash.size(), QSize(482, 270));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    // The picture is one pixel smaller each way than the 482 by 270 window.
    EXPECT_EQ(editor::TFormSplash::picture().size(), QSize(481, 269));
}

TEST(Splash, AboutBoxClosesOnAKeyOrAClick) {
    for (const bool byKey : {true, false}) {
        QWidget owner;
        owner.show();
        editor::TFormSplash about(&owner);
        // exec() returns only when the dialog closes, so the key or click has to be arranged
        // beforehand; a box that ignored it would keep the test waiting.
        qbtest::whenModalShows([byKey](QWidget* modal) {
            if (byKey) {
                QTest::keyClick(modal, Qt::Key_A);
            } else {
                QTest::mouseClick(modal, Qt::LeftButton, {}, QPoint(100, 100));
            }
        });
        EXPECT_EQ(about.exec(), QDialog::Accepted);
    }
}

TEST(Splash, StartupSplashStaysOnClicksAndKeys) {
    // Unlike the about box, this one has no owner and is shown with show() instead of exec().
    editor::TFormSplash splash;
    splash.show();
    QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::keyClick(&splash, Qt::Key_Space);
    EXPECT_TRUE(splash.isVisible());
}

}  // namespace
