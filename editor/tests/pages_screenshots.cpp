// Screenshots of every settings page filled from the sample project, of the
// window page with other border styles, and of the three previews, for a
// person to look at. Each page is hosted in a plain window as the main window
// hosts it. Run by scripts/pages-screenshots.sh under a virtual X server.
//
// usage: editor_pages_screenshots SAMPLE_PROJECT OUTPUT_FOLDER

#include "base/page_keys.h"
#include "fake_host.h"
#include "pages/page_set.h"
#include "previews/about_previews.h"

#include "platform/qt/fonts.h"
#include "platform/qt/local_text.h"
#include "platform/qt/offline_web.h"
#include "platform/qt/qt_ui_backend.h"
#include "project/project.h"
#include "project/settings_by_name.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include <cstdio>

namespace {

// Milliseconds given to the event loop before a picture is taken, so that pending layout and paint
// events are handled first.
constexpr int kSettleMs = 300;

void save(const QPixmap& picture, const QString& folder, const QString& name) {
    // A failed write is only reported on stderr: the run goes on and the exit code stays 0.
    // Written paths go to stdout, one per line.
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!picture.save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// The window as the screen shows it, frame included.
void shootScreen(QWidget* window, const QString& folder, const QString& name) {
    QTest::qWait(kSettleMs);
    // Takes four pixels of surroundings on each side, so a 400 by 300 frame gives a 408 by 308
    // picture.
    const QRect area = window->frameGeometry().adjusted(-4, -4, 4, 4);
    save(window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()), folder,
         name);
}

// sample.qbj names its files below the placeholder folder /quillbind-sample;
// point them at the sample book beside the project file.
void pointAtSampleBook(project::ProjectSettings& settings, const std::string& bookFolder) {
    const std::string placeholder = "/quillbind-sample/book";
    for (const auto& [name, value] : project::settings_by_name::list(settings))
        if (value.rfind(placeholder, 0) == 0)
            // A path setting takes any text.
            static_cast<void>(project::settings_by_name::assign(
                settings, name, bookFolder + value.substr(placeholder.size())));
}

}  // namespace

int main(int argc, char** argv) {
    platform::prepareOfflineWeb();
    QApplication application(argc, argv);
    // Checked after QApplication is built, because its constructor removes the options Qt itself
    // understands from argc and argv.
    if (argc != 3) {
        std::fprintf(stderr, "usage: editor_pages_screenshots SAMPLE_PROJECT OUTPUT_FOLDER\n");
        return 2;
    }
    // Set before the first widget is made, so that pages and previews are laid out with this font.
    QApplication::setFont(platform::chineseDialogFont());
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(folder);
    platform::QtUiBackend backend;
    platform::ScopedUiBackend scope(backend);

    editortest::FakeHost host;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillbind"));
    window.resize(780, 720);
    editor::PageSet pages(host, &window);
    // The pages need the host to be built, so the host gets its pointer to them afterwards, ahead
    // of the loading and filling below.
    host.pages = &pages;
    project::TProject project(host);
    project.setFileName(argv[1]);
    project.Load();
    // Has to come between Load and fillAll: the pages copy the paths into their fields when they
    // are filled.
    pointAtSampleBook(project.settings,
                      platform::toLocalText(QFileInfo(QString::fromLocal8Bit(argv[1])).path() +
                                            QStringLiteral("/book")));
    pages.fillAll(project);
    window.show();

    for (editor::SettingsPage* page : pages.pages()) {
        // The pages are siblings in one window and would cover each other. The inner loop hides
        // the current page too, so show() must follow it.
        for (editor::SettingsPage* other : pages.pages()) other->hide();
        page->setGeometry(window.rect());
        page->show();
        QTest::qWait(kSettleMs);
        // grab() renders the page widget itself, so no window frame is in the picture. Blanks in
        // the key become hyphens in the file name.
        save(page->grab(), folder,
             QStringLiteral("page-%1").arg(
                 QString::fromLatin1(page->key()).replace(QLatin1Char(' '), QLatin1Char('-'))));
    }

    // The window page with the other border styles and icons.
    editor::SettingsPage* windowPage = pages.page(editor::page_key::kWindowSizeStyle);
    for (editor::SettingsPage* other : pages.pages()) other->hide();
    windowPage->show();
    // The name must match an existing button, since the result of findChild is used without a
    // check.
    const auto click = [&](const char* name) {
        window.findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
    };
    // Thin comes last on purpose: the maximize box is enabled in that style, and click() does
    // nothing on a disabled button.
    for (const char* style : {"RadioBSNone", "RadioBSToolWindow", "RadioBSThin"}) {
        click(style);
        QTest::qWait(kSettleMs);
        save(windowPage->grab(), folder,
             QStringLiteral("window-page-%1").arg(QString::fromLatin1(style)));
    }
    // A click toggles, so the picture lacks the maximize icon provided that the sample project
    // filled this box as ticked.
    click("ChkBIMax");
    QTest::qWait(kSettleMs);
    save(windowPage->grab(), folder, QStringLiteral("window-page-thin-without-maximize"));

    const auto fieldText = [&](const char* name) {
        return window.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    };
    // Filled by position, so the values must stay in the order of the fields of BookDetails.
    editor::BookDetails details{
        fieldText("EditProjectTitle"),
        fieldText("EditGUID"),
        fieldText("EditProjectAuthor"),
        fieldText("EditHomePage"),
        fieldText("EditEmail"),
        QString(),
        QStringLiteral("The sample book of Quillbind.\n示例书的其他信息。")};
    TFormAboutPreview about(&window, details, QString());
    about.show();
    shootScreen(&about, folder, QStringLiteral("preview-about-default"));
    // The next picture is taken from the screen, where this dialog could otherwise cover part of
    // it.
    about.hide();

    TFormAboutDlgUser custom(
        &window, fieldText("EditAboutPreviewDlgWidth"), fieldText("EditAboutPreviewDlgHeight"),
        fieldText("EditAboutDlgContentFile"), platform::fromLocalText(host.sourceFolder()));
    custom.show();
    // Loading reports back through the event loop, which runs in wait(). The wait ends at the
    // first signal or after ten seconds, and the picture is taken in both cases.
    QSignalSpy loaded(&custom.view(), &QWebEngineView::loadFinished);
    loaded.wait(10000);
    shootScreen(&custom, folder, QStringLiteral("preview-about-custom"));
    return 0;
}
