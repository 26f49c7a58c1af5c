/*
 * Tests the Qt backend's message boxes, file and folder dialogs, file copies and program starts,
 * and the code page conversion of the strings that cross into it. A dialog call does not return
 * until the dialog is answered, so a test first gives qbtest::whenModalShows() a function that
 * inspects and answers the dialog, and only then makes the call. What the function recorded is
 * checked afterwards, together with the result. Files are made in temporary folders that go away
 * with the test.
 */
#include "modal.h"
#include "platform/qt/local_text.h"
#include "platform/qt/qt_ui_backend.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

// The assertion leaves only this helper, not the test that called it: the test is marked as failed
// but goes on.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A file that cannot be opened reads as empty, so a comparison tells the two apart only when the
// expected content is not empty.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts a test's text into the code page the backend's 8-bit strings use, so the tests do not
// assume UTF-8.
std::string local(const QString& text) { return platform::toLocalText(text); }

// What a message box showed, seen from inside its event loop.
struct ShownBox {
    QString text;
    QString caption;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    QWidget* parent = nullptr;
};

// Clicks `click` in the next message box and records what it showed.
void answerBox(QMessageBox::StandardButton click, ShownBox* shown) {
    // Has to be set up before the call that opens the box. The pointer is captured, so the
    // ShownBox must still exist when the box appears.
    qbtest::whenModalShows([shown, click](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        *shown = {box->text(), box->windowTitle(), box->standardButtons(),
                  box->icon(), box->textFormat(),  box->parentWidget()};
        // The click comes last, because it ends the box and what it showed must be recorded by
        // then.
        box->button(click)->click();
    });
}

struct MessageCase {
    const char* name;
    MessageButtons buttons;
    MessageIcon icon;
    QMessageBox::StandardButton click;
    QMessageBox::StandardButtons expectedButtons;
    QMessageBox::Icon expectedIcon;
    MessageAnswer expectedAnswer;

    // GoogleTest finds this through the argument's type and prints the case's name instead of its
    // raw bytes.
    friend void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }
};

class QtMessageBox : public testing::TestWithParam<MessageCase> {};

TEST_P(QtMessageBox, ShowsExactlyWhatWasAskedAndReturnsTheAnswer) {
    const MessageCase& c = GetParam();
    QWidget owner;
    owner.show();
    platform::QtUiBackend backend;
    ShownBox shown;
    answerBox(c.click, &shown);
    // Holds what could be changed on the way: markup, a printf placeholder, Chinese text and a
    // Windows line end. Only the line end may differ in the box, where "\r\n" becomes "\n".
    const std::string text = local(QStringLiteral("<b>%s</b> 是一个无效目录名。\r\n第二行"));
    const MessageAnswer answer =
        backend.messageBox({&owner, text, local(QStringLiteral("错误")), c.buttons, c.icon});

    EXPECT_EQ(answer, c.expectedAnswer);
    EXPECT_EQ(shown.text, QStringLiteral("<b>%s</b> 是一个无效目录名。\n第二行"));
    // With automatic detection Qt could take the <b> for rich text and hide the tags.
    EXPECT_EQ(shown.format, Qt::PlainText);
    EXPECT_EQ(shown.caption, QStringLiteral("错误"));
    EXPECT_EQ(shown.buttons, c.expectedButtons);
    EXPECT_EQ(shown.icon, c.expectedIcon);
    EXPECT_EQ(shown.parent, &owner);
}

const MessageCase kMessageCases[] = {
    {"OkInformation", MessageButtons::Ok, MessageIcon::Information, QMessageBox::Ok,
     QMessageBox::Ok, QMessageBox::Information, MessageAnswer::Ok},
    {"OkCancelWarningCancelled", MessageButtons::OkCancel, MessageIcon::Warning,
     QMessageBox::Cancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Warning,
     MessageAnswer::Cancel},
    {"YesNoQuestionNo", MessageButtons::YesNo, MessageIcon::Question, QMessageBox::No,
     QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, MessageAnswer::No},
    {"YesNoCancelErrorYes", MessageButtons::YesNoCancel, MessageIcon::Error, QMessageBox::Yes,
     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Critical,
     MessageAnswer::Yes},
    {"NoIcon", MessageButtons::Ok, MessageIcon::None, QMessageBox::Ok, QMessageBox::Ok,
     QMessageBox::NoIcon, MessageAnswer::Ok},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, QtMessageBox, testing::ValuesIn(kMessageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The 8-bit strings are in the programs' code page, the locale's legacy one
// when it has one: a GBK desktop's project reads as the engine wrote it.
TEST(LocalText, StringsCrossInTheCodePageOfTheProgramsStrings) {
    // Each row is converted both ways. 中 is D6 D0 in GBK but A4 A4 in BIG5, so a mix-up of the two
    // sets shows. The unknown set falls back to UTF-8 in both directions.
    const struct {
        const char* codePage;
        std::string bytes;
        QString text;
    } cases[] = {
        {"UTF-8", "中文 Café", QStringLiteral("中文 Café")},
        {"GBK", "\xD6\xD0\xCE\xC4 Caf\xA8\xA6", QStringLiteral("中文 Café")},
        {"BIG5", "\xA4\xA4\xA4\xE5", QStringLiteral("中文")},
        {"no-such-set", "中", QStringLiteral("中")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::fromCodePageText(c.bytes, c.codePage), c.text) << c.codePage;
        EXPECT_EQ(platform::toCodePageText(c.text, c.codePage), c.bytes) << c.codePage;
    }
    // A character the code page lacks is replaced, and the conversion still succeeds: were it to
    // fail, the fallback would return the UTF-8 bytes of the emoji instead of one "?".
    EXPECT_EQ(platform::toCodePageText(QStringLiteral("a😀b"), "GBK"), "a?b");
    // FF starts no GBK character, so it turns into the replacement character while the "a" before
    // it survives.
    EXPECT_EQ(platform::fromCodePageText("a\xFF", "GBK"), QStringLiteral("a\uFFFD"));
    // Here, in the tests' locale, as Qt's own 8-bit text.
    EXPECT_EQ(platform::fromLocalText("中文"), QString::fromLocal8Bit("中文"));
    EXPECT_EQ(platform::toLocalText(QStringLiteral("中文")), "中文");
}

TEST(QtFileDialogs, ShowTheFilterTextsAsWrittenAndReturnTheChosenFile) {
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("闪屏.gif"));
    writeFile(chosen, "GIF89a");
    platform::QtUiBackend backend;
    QStringList types;
    QString directory;
    qbtest::whenModalShows([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Looked up by the object name Qt's own widget dialog gives its type list; a native dialog
        // would have no such child.
        auto* typeList = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(typeList, nullptr);
        for (int i = 0; i < typeList->count(); ++i) types << typeList->itemText(i);
        directory = dialog->directory().absolutePath();
        dialog->selectFile(chosen);
        // QFileDialog makes accept() protected, while QDialog has it public. The call is virtual,
        // so the file dialog's version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    platform::FileDialogRequest request;
    // Texts and patterns alternate between the bars. Only the texts are to appear in the list,
    // with their runs of spaces kept.
    request.filter = local(QStringLiteral("GIF 文件  (*.gif)|*.gif|位图文件     (*.bmp)|*.bmp"));
    request.initialFolder = local(folder.path());
    const auto result = backend.openFile(request);

    EXPECT_EQ(types, (QStringList{QStringLiteral("GIF 文件  (*.gif)"),
                                  QStringLiteral("位图文件     (*.bmp)")}));
    EXPECT_EQ(directory, QDir(folder.path()).absolutePath());
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, local(chosen));
}

TEST(QtFileDialogs, SaveAppendsTheDefaultExtensionAndCancelChoosesNothing) {
    QTemporaryDir folder;
    platform::QtUiBackend backend;
    platform::FileDialogRequest request;
    request.filter = "eBook Project File (*.qbj)|*.qbj";
    request.defaultExtension = "qbj";
    request.initialFolder = local(folder.path());

    qbtest::whenModalShows([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Chosen without a suffix, so the "qbj" in the expected result can only come from
        // defaultExtension, which is given without its dot.
        dialog->selectFile(folder.filePath(QStringLiteral("book")));
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(backend.saveFile(request), local(folder.filePath(QStringLiteral("book.qbj"))));

    // Cancelling must give no value at all, not an empty file name.
    qbtest::whenModalShows([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(backend.saveFile(request), std::nullopt);
}

TEST(QtFolderDialog, ShowsTitleAndPromptAndReturnsTheChosenFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("书")));
    const QString chosen = folder.filePath(QStringLiteral("书"));
    platform::QtUiBackend backend;
    QString title;
    QStringList labels;
    qbtest::whenModalShows([&](QWidget* modal) {
        title = modal->windowTitle();
        // This gathers the labels of the embedded file dialog too, so the check below looks for
        // the prompt among them.
        for (const QLabel* label : modal->findChildren<QLabel*>()) labels << label->text();
        // The window shown is a frame around the file dialog, which is therefore searched for as a
        // child.
        auto* folders = modal->findChild<QFileDialog*>();
        ASSERT_NE(folders, nullptr);
        folders->setDirectory(chosen);
        static_cast<QDialog*>(folders)->accept();
    });
    const auto result = backend.browseFolder({nullptr, local(QStringLiteral("浏览文件夹")),
                                              local(QStringLiteral("选择 eBook 输出文件夹")),
                                              local(folder.path())});

    EXPECT_EQ(title, QStringLiteral("浏览文件夹"));
    EXPECT_TRUE(labels.contains(QStringLiteral("选择 eBook 输出文件夹")));
    EXPECT_EQ(result, local(chosen));
}

class QtShellCopy : public testing::Test {
protected:
    // A failed assertion in SetUp() keeps the test body from running, so no copy is tried without
    // the folder.
    void SetUp() override {
        ASSERT_TRUE(QDir(root_.path()).mkdir(QStringLiteral("book")));
        writeFile(source_, "new picture");
    }

    // The destination is the folder, not a file name: logo.gif is to arrive as book/logo.gif.
    bool copy() { return backend_.shellCopy({nullptr, local(source_), local(folder_)}); }

    // Must stay the first member: members are initialised in the order they are declared, and the
    // paths below are built from it.
    QTemporaryDir root_;
    QString source_ = root_.filePath(QStringLiteral("logo.gif"));
    QString folder_ = root_.filePath(QStringLiteral("book"));
    QString target_ = root_.filePath(QStringLiteral("book/logo.gif"));
    platform::QtUiBackend backend_;
};

TEST_F(QtShellCopy, CopiesAFileIntoTheFolder) {
    EXPECT_TRUE(copy());
    EXPECT_EQ(readFile(target_), "new picture");
}

TEST_F(QtShellCopy, AsksBeforeReplacingAndKeepsTheFileOnNo) {
    writeFile(target_, "old picture");
    ShownBox declined;
    answerBox(QMessageBox::No, &declined);
    // Declining counts as not copied, so the caller gets false although nothing went wrong.
    EXPECT_FALSE(copy());
    EXPECT_EQ(readFile(target_), "old picture");
    EXPECT_TRUE(declined.text.contains(QStringLiteral("logo.gif")));
    EXPECT_EQ(declined.buttons, QMessageBox::Yes | QMessageBox::No);

    ShownBox accepted;
    answerBox(QMessageBox::Yes, &accepted);
    EXPECT_TRUE(copy());
    EXPECT_EQ(readFile(target_), "new picture");
}

TEST_F(QtShellCopy, ReportsAMissingSourceOrFolderAndCopiesNothing) {
    ShownBox missingSource;
    answerBox(QMessageBox::Ok, &missingSource);
    // The added "x" makes a name that does not exist, and the message has to contain that name.
    // The second half does the same with the folder.
    EXPECT_FALSE(backend_.shellCopy({nullptr, local(source_ + "x"), local(folder_)}));
    EXPECT_TRUE(missingSource.text.contains(QStringLiteral("logo.gifx")));

    ShownBox missingFolder;
    answerBox(QMessageBox::Ok, &missingFolder);
    EXPECT_FALSE(backend_.shellCopy({nullptr, local(source_), local(folder_ + "x")}));
    EXPECT_TRUE(missingFolder.text.contains(QStringLiteral("bookx")));
    EXPECT_FALSE(QFile::exists(target_));
}

TEST_F(QtShellCopy, AFileAlreadyInPlaceIsLeftAlone) {
    writeFile(target_, "in place");
    // Source and destination are the same file here. The call must report success and keep the
    // content, where replacing the file by deleting it first would lose the only copy.
    EXPECT_TRUE(backend_.shellCopy({nullptr, local(target_), local(folder_)}));
    EXPECT_EQ(readFile(target_), "in place");
}

TEST(QtShellStart, PassesProgramArgumentsAsAListWithoutAShell) {
    QTemporaryDir folder;
    // One file name with a space and a semicolon. Split at the spaces or read by a shell, it would
    // not reach the program as one argument, and no file with this whole name would appear.
    const QString created = folder.filePath(QStringLiteral("a b; touch hacked"));
    platform::QtUiBackend backend;
    ASSERT_TRUE(backend.shellStart(
        {nullptr, platform::ShellStartKind::Program, "/usr/bin/touch", {local(created)}}));

    // The started program runs on its own and may finish after shellStart() returns, so the file
    // is waited for, up to five seconds.
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(created) && clock.elapsed() < 5000) QTest::qWait(20);
    EXPECT_TRUE(QFile::exists(created));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("hacked"))));
}

TEST(QtShellStart, ReportsAProgramThatCannotStart) {
    platform::QtUiBackend backend;
    EXPECT_FALSE(backend.shellStart(
        {nullptr, platform::ShellStartKind::Program, "/nonexistent/Lectorin.exe", {}}));
}

// Receives what QDesktopServices would hand to the desktop.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Called by its name through setUrlHandler(), so it has to be a slot of a class with Q_OBJECT.
    void open(const QUrl& url) { urls << url; }
};

TEST(QtShellStart, OpensWebAndMailAddressesAsAddressesAndOtherDocumentsAsFiles) {
    OpenedUrls opened;
    // With these handlers in place the addresses end up in the list, and no browser or mail
    // program opens during the test.
    for (const char* scheme : {"https", "mailto", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &opened, "open");
    platform::QtUiBackend backend;
    using platform::ShellStartKind;
    EXPECT_TRUE(
        backend.shellStart({nullptr, ShellStartKind::Document, "https://example.org/a?b=1", {}}));
    EXPECT_TRUE(
        backend.shellStart({nullptr, ShellStartKind::Document, "mailto:author@example.org", {}}));
    // The scheme is neither a web nor a mail one, so the text is taken as a file name and arrives
    // at the "file" handler.
    EXPECT_TRUE(backend.shellStart({nullptr, ShellStartKind::Document, "javascript:alert(1)", {}}));
    // Qt holds a pointer to the local object, so the handlers go before the assertion below, which
    // could leave the test early.
    for (const char* scheme : {"https", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));

    ASSERT_EQ(opened.urls.size(), 3);
    EXPECT_EQ(opened.urls[0], QUrl(QStringLiteral("https://example.org/a?b=1")));
    EXPECT_EQ(opened.urls[1], QUrl(QStringLiteral("mailto:author@example.org")));
    EXPECT_TRUE(opened.urls[2].isLocalFile()) << "any other scheme is a file name, never run";
}

}  // namespace

#include "qt_ui_backend_tests.moc"
