// Test main for widget tests: a QApplication on the offscreen platform unless
// the environment names another one (the screenshot script uses xcb), the
// offline web setup of every web view, and WebEngine without its sandbox,
// which cannot start as root. The variables
// are set here rather than by CTest: gtest_discover_tests passes only one.
// The editor and the wizard speak Chinese, the language of their sources,
// whatever the machine's locale; a test of another language sets its own.

#include "platform/qt/offline_web.h"
#include "platform/qt/translations.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    platform::prepareOfflineWeb();
    QApplication application(argc, argv);
    QLocale::setDefault(platform::simplifiedChinese());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
