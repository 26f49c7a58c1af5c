// The about-dialog previews opened from the about page: they show the fields
// as they are, saved or not.

#include "page_fixture.h"

#include "modal.h"
#include "previews/about_previews.h"
#include "web_probe.h"

#include "platform/qt/offline_web.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

namespace {

// The web view's helper process cannot sandbox itself when the tests run as
// root; it reads this before the first web view is made.
const bool kWebViewSandboxOff = qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

using editortest::local;
using editortest::PagesTest;

// The settings give the saved values and the edits below give different ones, so the labels tell
// which source the preview reads. "Saved title" stays in project.settings throughout; a preview
// built from the project instead of the fields would show it and fail the title check.
TEST_F(PagesTest, DefaultAboutPreviewShowsTheUnsavedDetails) {
    project.settings.title = "Saved title";
    project.settings.copyright = "Saved copyright";
    project.settings.about_dialog_sys = true;
    pages.fillAll(project);
    edit("EditProjectTitle")->setText(QStringLiteral("未保存的标题"));
    edit("EditCopyright")->clear();
    edit("EditDefaultAboutDlgBackgroundImage")->setText(QStringLiteral(" /no/such/picture.jpg "));

    QString title, copyright, date, id;
    Qt::Alignment header;
    // The handler has to be set before the click, because the click returns only once the modal
    // dialog has closed. The label texts are copied out while the dialog is still open, and its
    // close() is what lets the click return.
    qbtest::whenModalShows([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("关于"));
        title = dialog->findChild<QLabel*>(QStringLiteral("LabelTitle"))->text();
        id = dialog->findChild<QLabel*>(QStringLiteral("LabelId"))->text();
        copyright = dialog->findChild<QLabel*>(QStringLiteral("LabelCopyright"))->text();
        date = dialog->findChild<QLabel*>(QStringLiteral("LabelDate"))->text();
        auto* picture = dialog->findChild<QLabel*>(QStringLiteral("ImageHeader"));
        header = picture->alignment();
        EXPECT_FALSE(picture->pixmap().isNull());
        dialog->close();
    });
    button("lcAboutDialogPreview")->click();

    EXPECT_EQ(title, QStringLiteral("未保存的标题"));
    EXPECT_EQ(id, text("EditGUID"));
    EXPECT_EQ(copyright, TFormAboutPreview::defaultCopyright());
    EXPECT_EQ(date, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // A background that cannot be loaded leaves the built-in picture, anchored
    // at the top left.
    EXPECT_EQ(header, Qt::AlignLeft | Qt::AlignTop);
}

// With about_dialog_sys off the button takes the custom path, and no content file is named. No
// modal handler is set, so the click has to end with the message alone and open no preview.
TEST_F(PagesTest, CustomAboutPreviewNeedsAContentFile) {
    project.settings.about_dialog_sys = false;
    pages.fillAll(project);
    button("lcAboutDialogPreview")->click();
    // An assertion rather than an expectation, because the next lines index the first message.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], local(QStringLiteral("请首先选择一个 HTML 内容的文件!")));
    EXPECT_EQ(ui.calls(platform::RecordedUiCall::Kind::Message)[0].caption, "Quillbind");
}

// The width comes from the settings and the height from a later edit: 500 by 320 is filled in, 360
// is typed over the height, and the dialog must open at 500 by 360. One size thus covers both an
// untouched and an unsaved field.
TEST_F(PagesTest, CustomAboutPreviewOpensTheContentFileAtTheGivenSize) {
    const QString page = makeFile(source.path(), QStringLiteral("about.htm"), "<p>about</p>");
    project.settings.about_dialog_sys = false;
    project.settings.about_dialog_content_file = local(page);
    project.settings.about_dialog_cx = "500";
    project.settings.about_dialog_cy = "320";
    fillWithSourceFolder();
    // The edit has to follow the filling, which would otherwise put the project's 320 back into
    // the field.
    edit("EditAboutPreviewDlgHeight")->setText(QStringLiteral("360"));
    QSize size;
    QUrl shown;
    qbtest::whenModalShows([&](QWidget* dialog) {
        size = dialog->size();
        shown = dialog->findChild<QWebEngineView*>()->url();
        dialog->close();
    });
    button("lcAboutDialogPreview")->click();
    EXPECT_EQ(size, QSize(500, 360));
    // The page as the book will serve it, from the source folder.
    EXPECT_EQ(shown, platform::bookUrl("/about.htm"));
}

// The author's page runs in the same offline view as the reader's pages: it
// reaches no socket and reads nothing outside the source folder, not even
// through a link inside it.
TEST_F(PagesTest, CustomAboutPreviewMakesNoConnectionAndReadsNothingOutside) {
    // The listeners come first because the page is built from them, and they live until the end of
    // the test so that late attempts are still counted.
    webprobe::Listeners listeners;
    const QString page = makeFile(source.path(), QStringLiteral("about.htm"),
                                  webprobe::hostilePage(listeners, "/outside.txt"));
    // The file lies outside the source folder but is linked into it as outside.txt. A check of the
    // requested path alone would find it inside; the link has to be followed to see where it
    // leads.
    const QString secret = makeFile(elsewhere.path(), QStringLiteral("secret.txt"), "secret");
    ASSERT_TRUE(QFile::link(secret, source.filePath("outside.txt")));

    // Built directly and shown without a modal loop, so the test can go on running script in the
    // page while the dialog is open.
    TFormAboutDlgUser dialog(&window, "400", "300", page, source.path());
    dialog.show();
    const QString findings = webprobe::probeFindings(dialog.view().page());
    // Empty findings would let the check for a missing "read:" pass without the probe having run,
    // so the test stops here.
    ASSERT_FALSE(findings.isEmpty());
    EXPECT_EQ(dialog.view().title(), "Probe");
    EXPECT_TRUE(findings.startsWith("page:absent ")) << qPrintable(findings);
    EXPECT_FALSE(findings.contains("read:")) << qPrintable(findings);
    // A connection may arrive after the findings are in; the second of waiting lets it reach the
    // listeners before they are counted.
    QTest::qWait(1000);
    EXPECT_EQ(listeners.connections(), 0);
    EXPECT_FALSE(listeners.heardDatagram());
    // Proves that the listeners do hear traffic, without which the silence above would mean
    // nothing. It comes last because it sends something itself and would spoil the counts.
    EXPECT_TRUE(listeners.hearWhatIsSent());
}

// The page is the one the book will hold: its path below the source folder,
// however either is spelled.
TEST_F(PagesTest, CustomAboutPreviewShowsTheContentFileBelowTheSourceFolder) {
    // Whole folder names count, after "." and ".." are resolved: "/book/./sub/../about.htm"
    // becomes "/book/about.htm" and is shown as "/about.htm". "/bookshelf/about.htm" merely shares
    // the leading text "/book", and "/book/../about.htm" climbs out to "/about.htm", so neither is
    // in the book. An empty source folder holds nothing.
    const struct {
        const char* sourceFolder;
        const char* contentFile;
        const char* shown;  // null: not in the book
    } cases[] = {
        {"/book", "/book/about.htm", "/about.htm"},
        {"book", "book/sub/about.htm", "/sub/about.htm"},
        {"/book/", "/book/./sub/../about.htm", "/about.htm"},
        {"/book", "/bookshelf/about.htm", nullptr},
        {"/book", "/book/../about.htm", nullptr},
        {"", "/book/about.htm", nullptr},
    };
    for (const auto& c : cases) {
        TFormAboutDlgUser dialog(&window, "400", "300", QString::fromLatin1(c.contentFile),
                                 QString::fromLatin1(c.sourceFolder));
        // The address is read straight after construction, without waiting for a load, so the
        // paths in the table need not exist on disk.
        const QUrl url = dialog.view().url();
        if (c.shown)
            EXPECT_EQ(url, platform::bookUrl(QString::fromLatin1(c.shown))) << c.contentFile;
        else
            EXPECT_FALSE(platform::isBookUrl(url)) << c.contentFile;
    }
}

// The dialog still opens for such a file, but its view holds a notice in place of the file's own
// text.
TEST_F(PagesTest, CustomAboutPreviewOfAFileOutsideTheSourceFolderSaysSo) {
    const QString page = makeFile(elsewhere.path(), QStringLiteral("about.htm"), "<p>about</p>");
    TFormAboutDlgUser dialog(&window, "400", "300", page, source.path());
    // The spy has to be in place before the event loop runs, or the end of the load could pass
    // unnoticed and the wait would time out.
    QSignalSpy loaded(&dialog.view(), &QWebEngineView::loadFinished);
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_TRUE(webprobe::evaluate(dialog.view().page(), "document.body.innerText")
                    .toString()
                    .contains(QStringLiteral("不在源文件夹中")));
}

// The page takes the keys while it has the focus; Esc still closes the
// preview.
TEST_F(PagesTest, EscClosesTheCustomAboutPreviewWhileItsPageHasTheFocus) {
    const QString page = makeFile(source.path(), QStringLiteral("about.htm"),
                                  "<input id=field autofocus><p>about</p>");
    TFormAboutDlgUser dialog(&window, "400", "300", page, source.path());
    QSignalSpy loaded(&dialog.view(), &QWebEngineView::loadFinished);
    dialog.show();
    // A widget gets the keyboard focus only in an active window, so the focus steps below depend
    // on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_TRUE(loaded.wait(10000));
    // The web view hands its focus to an inner widget, and that is where real keys arrive. A key
    // sent to the view or the dialog would not show that Esc gets past the page.
    QWidget* pageWidget = dialog.view().focusProxy();
    ASSERT_NE(pageWidget, nullptr);
    pageWidget->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageWidget->hasFocus(); }));
    QTest::keyClick(pageWidget, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 2000));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// A new project has no pictures: the previews show none, not the last
// project's.
TEST_F(PagesTest, PreviewPicturesOfANewProjectAreEmpty) {
    QImage red(20, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString picture = QDir(source.path()).filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(red.save(picture));
    project.settings.customize_ebook_icon = true;
    project.settings.ebook_icon = local(picture);
    project.settings.show_splash = true;
    project.settings.splash_image = local(picture);
    project.settings.customized_logo = true;
    project.settings.logo_image = local(picture);
    fillWithSourceFolder();
    const char* const previews[] = {"ImageIconPreview", "ImageSplashPreview", "ImageLogoPreview"};
    // Checks first that the pictures are there; otherwise the empty previews at the end could
    // simply mean that none was ever loaded.
    for (const char* name : previews)
        EXPECT_FALSE(control<QLabel>(name)->pixmap().isNull()) << name;

    // The same pages are filled a second time, so a preview that skips an empty path would keep
    // the red picture.
    project::TProject fresh(host);
    pages.fillAll(fresh);
    for (const char* name : previews) EXPECT_TRUE(control<QLabel>(name)->pixmap().isNull()) << name;
}

TEST_F(PagesTest, CustomAboutDialogSizeAndConversionErrors) {
    // 411 by 280 is the size used when none is given. An empty height drops the width of 400 too,
    // without a message. The width is converted before the height: "wide" leaves both at the
    // default, while "tall" comes after 500 has been applied and gives 500 by 280. Blanks around a
    // number are accepted.
    const struct {
        const char* width;
        const char* height;
        QSize size;
        const char* error;
    } cases[] = {
        {"400", "", QSize(411, 280), nullptr},
        {" 640 ", "480", QSize(640, 480), nullptr},
        {"wide", "300", QSize(411, 280), "'wide' is not a valid integer value"},
        {"500", "tall", QSize(500, 280), "'tall' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        // Drops the message of the row before, so that a failing row counts exactly one.
        ui.clear();
        TFormAboutDlgUser dialog(&window, QString::fromLatin1(c.width),
                                 QString::fromLatin1(c.height), QStringLiteral("/book/about.htm"),
                                 QStringLiteral("/book"));
        EXPECT_EQ(dialog.size(), c.size) << c.width << "x" << c.height;
        // A conversion error also keeps the page from being loaded, so the address stays empty;
        // with usable or empty sizes the page is opened.
        if (c.error) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0], c.error);
            EXPECT_TRUE(dialog.view().url().isEmpty());
        } else {
            EXPECT_TRUE(messages().empty());
            EXPECT_EQ(dialog.view().url(), platform::bookUrl("/about.htm"));
        }
    }
}

}  // namespace
