// The reader's own texts in the language it is given: the about box and the
// book opener's sentences, in Chinese and in English. Texts from the book
// stay as the book has them.

#include "about_dialog.h"
#include "book_opener.h"
#include "reader_settings.h"
#include "test_support.h"

#include "platform/file_io.h"
#include "platform/qt/translations.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>

using testing_support::SampleBook;

namespace {

// Qt's and the reader's translations for `language`, for the lifetime of the
// object; afterwards the other tests of the process see English again.
class ScopedLanguage {
public:
    explicit ScopedLanguage(const QLocale& language) {
        platform::installTranslations(language, QStringLiteral("lectorin"));
    }
    ~ScopedLanguage() {
        const auto translators = qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly);
        for (QTranslator* translator : translators) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;
};

bool hasLabel(const QWidget& window, const QString& text) {
    const auto labels = window.findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(),
                       [&](const QLabel* label) { return label->text() == text; });
}

struct LanguageCase {
    QLocale language;
    QString about;
    QString titleLabel;
    QString copyright;
    QString damaged;
};

TEST(ReaderLanguage, AboutBoxAndDamagedBookFollowTheLanguage) {
    SampleBook sample;
    const QString book = sample.writeBook(sample.config());
    // The header survives; the package's directory does not.
    const std::string path = QFile::encodeName(book).toStdString();
    const std::string bytes = platform::readFileBytes(path).value_or("");
    ASSERT_TRUE(platform::replaceFileSafely(path, bytes.substr(0, bytes.size() / 2)));

    const LanguageCase cases[] = {
        {QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("关于"),
         QStringLiteral("书名："), QStringLiteral("作者保留所有权利。"),
         QStringLiteral("此电子书文件已损坏或不完整。")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("About"),
         QStringLiteral("Title:"), QStringLiteral("All rights reserved by the author."),
         QStringLiteral("This book file is damaged or incomplete.")},
    };
    for (const LanguageCase& test : cases) {
        const ScopedLanguage language(test.language);
        const QString shown = test.language.name();

        const reader::AboutDialog about(reader::ReaderSettings::fromConfig(sample.config()), {}, {},
                                        nullptr);
        EXPECT_EQ(about.windowTitle(), test.about) << shown.toStdString();
        EXPECT_TRUE(hasLabel(about, test.titleLabel)) << shown.toStdString();
        EXPECT_TRUE(hasLabel(about, test.copyright)) << shown.toStdString();
        EXPECT_TRUE(hasLabel(about, QStringLiteral("Test Press"))) << shown.toStdString();

        const reader::OpenedBook opened = reader::openBookFile(book);
        EXPECT_EQ(opened.book, nullptr);
        EXPECT_EQ(opened.error, test.damaged) << opened.error.toStdString();
    }
}

}  // namespace
