// Qt's own translations follow the language of the default locale.

#include "platform/qt/translations.h"

#include <QCoreApplication>
#include <QLocale>

#include <gtest/gtest.h>

TEST(Translations, QtsOwnDialogTextsFollowTheLanguage) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    const bool found = platform::installTranslations(QStringLiteral("no-such-catalogue"));
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    // The file list's types, which Qt's own translations leave out.
    const QString folder =
        QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms");
    QLocale::setDefault(before);
    EXPECT_TRUE(found);
    EXPECT_EQ(cancel, QString::fromUtf8("取消"));
    EXPECT_EQ(folder, QString::fromUtf8("文件夹"));
}
