/*
 * Builds a small book on disk and drives a reader window through it for the tests. SampleBook
 * fills a folder with pages and pictures, offers a configuration that a test can vary, and packs
 * both with a table of contents into one package, behind a stub if one is given. Files added after
 * the packing are not in that package. The waiting functions turn the window's asynchronous
 * loading into a yes or no within a time limit, and need a running Qt application to process
 * events.
 */
#include "test_support.h"

#include "book_web.h"
#include "reader_window.h"

#include "package/zpk_writer.h"
#include "platform/guid.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>

#include <tinyxml2.h>

#include <stdexcept>

using package::ZpkWriter;

namespace testing_support {
namespace {

// Used both in the configuration and for the package itself, so the two agree unless a test
// overrides the first. It must stay a well-formed GUID, since writeBook dereferences the parsed
// result directly.
const char* const kGuid = "{6B29FC40-CA47-1067-B31D-00DD010662DA}";

QByteArray pngPicture(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

// One backend, made on the first call and shared by all callers, so what one test sets on it is
// still there for the next.
platform::TestUiBackend& testUi() {
    static platform::TestUiBackend backend;
    return backend;
}

// The first page links to a page of the book, to the web and to a local file, each with an id by
// which a script can find it. The second sits in a subfolder, so its links need "../" to resolve,
// and its title holds an escaped ampersand.
SampleBook::SampleBook() {
    addFile("/index.htm",
            "<html><head><title>Welcome</title></head><body>"
            "<h1>The first page</h1><p>Hello reader, this is the start.</p>"
            "<a id=\"next\" href=\"sub/page2.htm\">Next page</a>"
            "<a id=\"web\" href=\"https://example.org/more\">The web</a>"
            "<a id=\"file\" href=\"file:///etc/passwd\">A local file</a>"
            "<img id=\"dot\" src=\"img/dot.png\"></body></html>");
    addFile("/sub/page2.htm",
            "<html><head><title>Second &amp; Last</title></head><body>"
            "<p>The second page speaks of lanterns.</p>"
            "<a id=\"back\" href=\"../index.htm\">Back</a>"
            "<img id=\"dot\" src=\"../img/dot.png\"></body></html>");
    addFile("/about.htm",
            "<html><head><title>About the sample</title></head>"
            "<body>Made for the tests.</body></html>");
    addFile("/img/dot.png", pngPicture(QSize(16, 16), Qt::red));
    addFile("/img/logo.png", pngPicture(QSize(40, 40), Qt::blue));
    addFile("/img/splash.png", pngPicture(QSize(200, 120), Qt::darkGreen));
}

// The book path must begin with a slash, because it is appended to the folder as it is. Missing
// folders are made, and a file already there is overwritten, so a test can replace a sample page.
void SampleBook::addFile(const QString& bookPath, const QByteArray& bytes) {
    const QString path = folder() + bookPath;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the sample book");
}

reader::ConfigPairs SampleBook::config(const std::map<std::string, std::string>& extra) const {
    reader::ConfigPairs pairs{{"bookname", "The Sample Book"},
                              {"start_page", "\\index.htm"},
                              {"guid", kGuid},
                              {"show_splash", "false"},
                              {"customized_logo", "false"},
                              {"enable_menubar", "true"},
                              {"enable_toolbar", "true"},
                              {"enable_searchbar", "true"},
                              {"enable_statusbar", "true"},
                              {"enable_contenttree", "true"},
                              {"show_toc_at_startup", "true"},
                              {"show_directory_tree", "false"},
                              {"window_pos", "default"},
                              {"border_style", "sizeable"},
                              {"border_icon_close", "true"},
                              {"border_icon_min", "true"},
                              {"border_icon_max", "true"},
                              {"about_dlg_sys", "true"},
                              {"publisher", "Test Press"}};
    // Gives each button the value 0, which the reader takes as enabled.
    for (const char* key :
         {"tbo_back", "tbo_forward", "tbo_stop", "tbo_refresh", "tbo_home", "tbo_print",
          "tbo_textsize", "tbo_fullscreen", "tbo_contents", "tbo_bookmarks", "tbo_exit"})
        pairs.emplace(key, "0");
    // Runs last so that a test's values win. An empty value removes the key: {"guid", ""} gives a
    // book without a GUID, while {"enable_menubar", "false"} replaces the default.
    for (const auto& [key, value] : extra) {
        if (value.empty())
            pairs.erase(key);
        else
            pairs[key] = value;
    }
    return pairs;
}

// Nests one page under another and adds a web address beside them, so both a tree level and an
// entry outside the book are covered.
std::string SampleBook::tocDocument() {
    return "<project><config/><files/><toc>"
           "<page text=\"Welcome\" url=\"/index.htm\">"
           "<page text=\"Lanterns\" url=\"/sub/page2.htm\"/>"
           "</page><page text=\"Web site\" url=\"https://example.org/\"/>"
           "</toc></project>";
}

QString SampleBook::writeBook(const reader::ConfigPairs& config, const QByteArray& stub,
                              const QString& name) const {
    const QString out = path(name);
    ZpkWriter writer;
    const auto guid = platform::parseGuid(kGuid);
    if (!writer.open(QFile::encodeName(out).toStdString(),
                     reinterpret_cast<const std::uint8_t*>(stub.constData()),
                     static_cast<std::uint32_t>(stub.size()), -1, &*guid))
        throw std::runtime_error("cannot open the package writer");
    // Qt promises no order for this walk, so tests must not count on the order of files in the
    // package.
    QDirIterator it(folder(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile in(file);
        in.open(QIODevice::ReadOnly);
        QByteArray bytes = in.readAll();
        // Reverses the joining in addFile: cutting the folder's length off the front leaves the
        // leading slash, as in "/img/dot.png".
        const QString bookPath = file.mid(folder().size());
        writer.addFile(QFile::encodeName(bookPath).toStdString(),
                       reinterpret_cast<std::uint8_t*>(bytes.data()),
                       static_cast<std::uint32_t>(bytes.size()));
    }
    // The writer receives a pointer to this document, which therefore stays in scope until close
    // has finished.
    tinyxml2::XMLDocument document;
    document.Parse(tocDocument().c_str());
    writer.setProjectDocument(&document);
    // An empty value is left out, as a compilation leaves it out.
    for (const auto& [key, value] : config) static_cast<void>(writer.setConfigValue(key, value));
    if (!writer.close()) throw std::runtime_error("cannot close the package writer");
    return out;
}

bool startAndWait(reader::ReaderWindow& window, int timeoutMs) {
    // Attached before the start so that no signal is missed. On a timeout wait returns false, and
    // the && then keeps front() from being called on an empty list.
    QSignalSpy loaded(&window, &reader::ReaderWindow::firstPageLoaded);
    window.start(false);
    return loaded.wait(timeoutMs) && loaded.front().front().toBool();
}

bool waitForUrl(reader::ReaderWindow& window, const QString& bookPath, int timeoutMs) {
    return QTest::qWaitFor(
        [&] {
            // The address can change before the page has finished loading, so both are checked.
            // The script runs only once the address matches, and the whole test is repeated until
            // it holds or time runs out.
            return reader::bookPathOf(window.page()->url()) == bookPath &&
                   evaluate(window.page(), QStringLiteral("document.readyState")).toString() ==
                       QLatin1String("complete");
        },
        timeoutMs);
}

}  // namespace testing_support
