// Lectorin.exe as the stub of self-executing books: its icon resource, and a
// copy with a book behind it, lying outside the build folder, opening its
// own package.

#include "book_opener.h"
#include "test_support.h"
#include "window_icon.h"

#include "platform/file_io.h"
#include "platform/icon_file.h"
#include "platform/pe_resources.h"
#include "program_run.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testing_support::SampleBook;

namespace {

std::string fileBytes(const QString& path) {
    return platform::readFileBytes(QFile::encodeName(path).toStdString()).value_or("");
}

std::string firstIconImage(const std::string& ico) {
    const platform::IconFile icon = platform::parseIconFile(ico);
    return icon.entries.empty() ? std::string() : std::string(icon.entries.front().image);
}

struct ReaderRun {
    int exitCode = -1;
    QString errors;
};

ReaderRun runReader(const QString& program, const QStringList& arguments,
                    const QString& settingsHome, const QStringList& extraEnvironment = {}) {
    QProcess reader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // English unless a test names the language: only LANG is left to name it.
    for (const char* overriding : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(overriding);
    environment.insert("LANG", "C.UTF-8");
    for (const QString& setting : extraEnvironment)
        environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
    environment.insert("XDG_CONFIG_HOME", settingsHome);
    reader.setProcessEnvironment(environment);
    reader.start(program, arguments);
    if (!reader.waitForFinished(90000)) {
        reader.kill();
        reader.waitForFinished();
        return {};
    }
    return ReaderRun{reader.exitStatus() == QProcess::NormalExit ? reader.exitCode() : -1,
                     QString::fromLocal8Bit(reader.readAllStandardError())};
}

class StubTest : public ::testing::Test {
protected:
    // A self-executing book, as the compiler assembles it, copied to a folder
    // that holds none of the reader's libraries.
    QString selfExecutingBook() {
        const QByteArray stub = QByteArray::fromStdString(fileBytes(LECTORIN_PATH));
        const QString built = sample_.writeBook(sample_.config(), stub, "sample.exe");
        const QString copy = elsewhere_.filePath("My Book.exe");
        QFile::copy(built, copy);
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return copy;
    }

    // A self-executing book that keeps its trailer but lost its package's
    // directory.
    QString damagedSelfExecutingBook() {
        const QString book = selfExecutingBook();
        std::string bytes = fileBytes(book);
        const std::string trailer = bytes.substr(bytes.size() - 6);
        const auto stubLength = static_cast<std::uint32_t>(fileBytes(LECTORIN_PATH).size());
        bytes = bytes.substr(0, stubLength + 60) + trailer;
        EXPECT_TRUE(platform::replaceFileSafely(QFile::encodeName(book).toStdString(), bytes));
        return book;
    }

    SampleBook sample_;
    QTemporaryDir elsewhere_;
};

}  // namespace

TEST_F(StubTest, CarriesTheDefaultIconOnceAsIconResourceOne) {
    const std::string reader = fileBytes(LECTORIN_PATH);
    const std::string image = firstIconImage(fileBytes(LECTORIN_ICON));
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(platform::findPeResource(reader, platform::kResourceTypeIcon, 1).value_or(""), image);
    // The compiler patches the first occurrence of the image: there is one.
    const std::size_t first = reader.find(image);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(reader.find(image, first + 1), std::string::npos);
    EXPECT_FALSE(reader::iconOfExecutable(LECTORIN_PATH).isNull());
}

TEST_F(StubTest, SelfExecutingBookOpensItsOwnPackageAnywhere) {
    const QString book = selfExecutingBook();
    const QString picture = elsewhere_.filePath("shot.png");
    // The loader lists every place it looks for a library: the build folder
    // must not be one of them, as on a machine where it does not exist.
    const ReaderRun run = runReader(book, {"--screenshot", picture, "--size", "800x600"},
                                    elsewhere_.path(), {"LD_DEBUG=libs", "LD_LIBRARY_PATH="});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("libQt6Core.so")) << "the loader told nothing";
    EXPECT_FALSE(run.errors.contains(QB_BUILD_DIR)) << run.errors.toStdString();
    const QImage shot(picture);
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), QSize(800, 600));
}

TEST_F(StubTest, ReplacedIconIsTheWindowIcon) {
    const QString book = selfExecutingBook();
    std::string bytes = fileBytes(book);
    const std::string image = firstIconImage(fileBytes(LECTORIN_ICON));
    // As the compiler does: the author's image over the first occurrence.
    std::string authors = image;
    for (std::size_t i = 40; i + 4 <= 40 + 32 * 32 * 4; i += 4)
        authors.replace(i, 4, std::string("\x00\x00\xff\xff", 4));  // opaque red, BGRA
    bytes.replace(bytes.find(image), image.size(), authors);
    ASSERT_TRUE(platform::replaceFileSafely(QFile::encodeName(book).toStdString(), bytes));
    const QImage icon = reader::iconOfExecutable(book).pixmap(32, 32).toImage();
    EXPECT_EQ(icon.pixelColor(16, 16), QColor(Qt::red));
}

TEST_F(StubTest, DamagedBooksSaySoAndFail) {
    const QString book = damagedSelfExecutingBook();
    const ReaderRun damaged =
        runReader(book, {"--screenshot", elsewhere_.filePath("x.png")}, elsewhere_.path());
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_TRUE(damaged.errors.contains("damaged")) << damaged.errors.toStdString();

    const ReaderRun missing =
        runReader(LECTORIN_PATH,
                  {elsewhere_.filePath("none.ebk"), "--screenshot", elsewhere_.filePath("y.png")},
                  elsewhere_.path());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.errors.contains("cannot be opened")) << missing.errors.toStdString();
}

TEST_F(StubTest, DamagedBookIsToldInTheSystemLanguage) {
    const QString book = damagedSelfExecutingBook();
    const struct {
        const char* language;
        QString sentence;
    } cases[] = {
        {"zh_CN.UTF-8", QStringLiteral("本书已损坏或不完整，无法显示。")},
        {"en_GB.UTF-8", QStringLiteral("This book is damaged or incomplete and cannot be shown.")},
    };
    for (const auto& test : cases) {
        const ReaderRun run =
            runReader(book, {"--screenshot", elsewhere_.filePath("x.png")}, elsewhere_.path(),
                      {QStringLiteral("LANG=") + test.language});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(test.sentence)) << run.errors.toStdString();
    }
}

TEST_F(StubTest, CutShortBooksSayTheyAreIncomplete) {
    const QString book = selfExecutingBook();
    const std::string bytes = fileBytes(book);
    const std::size_t stubLength = fileBytes(LECTORIN_PATH).size();
    // A download that stopped inside the package: no trailer at the end.
    ASSERT_TRUE(platform::replaceFileSafely(QFile::encodeName(book).toStdString(),
                                            bytes.substr(0, stubLength + 100)));
    EXPECT_FALSE(reader::carriesCutBook(LECTORIN_PATH));
    EXPECT_TRUE(reader::carriesCutBook(book));
    const ReaderRun cut =
        runReader(book, {"--screenshot", elsewhere_.filePath("x.png")}, elsewhere_.path());
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_TRUE(cut.errors.contains("This book is incomplete")) << cut.errors.toStdString();
}

// The reader's help and version need no display; without one it says it
// needs a desktop session, in the user's language, instead of aborting.
TEST(ReaderCommandLine, AnswersWithoutADisplayAndSaysWhatItNeeds) {
    const struct {
        QStringList arguments;
        const char* language;
        int exitCode;
        QString output;
        QString errors;
    } cases[] = {
        {{"--help"}, "C.UTF-8", 0, "--screenshot <FILE>", ""},
        {{"--version"}, "C.UTF-8", 0, "Lectorin " QB_VERSION, ""},
        {{}, "C.UTF-8", 1, "", "Lectorin needs a desktop session"},
        {{"book.ebk"}, "C.UTF-8", 1, "", "xvfb-run"},
        {{}, "zh_CN.UTF-8", 1, "", QStringLiteral("需要桌面会话")},
        {{"--no-such-option"}, "C.UTF-8", 2, "", "no-such-option"},
    };
    for (const auto& c : cases) {
        const programrun::ProgramRun run =
            programrun::runWithoutDesktop(LECTORIN_PATH, c.arguments, c.language);
        const QString shown = c.arguments.join(' ') + " " + c.language;
        EXPECT_EQ(run.exitCode, c.exitCode) << qPrintable(shown) << qPrintable(run.errors);
        EXPECT_TRUE(run.output.contains(c.output)) << qPrintable(shown) << qPrintable(run.output);
        EXPECT_TRUE(run.errors.contains(c.errors)) << qPrintable(shown) << qPrintable(run.errors);
        EXPECT_FALSE(run.errors.contains("qt.qpa")) << qPrintable(run.errors);
    }
}
