// The reader keeps a book offline, and what goes out to the desktop goes out
// once per click.

#include "book_web.h"
#include "book_opener.h"
#include "reader_window.h"
#include "test_support.h"

#include <QFile>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

using namespace reader;
using testing_support::evaluate;
using testing_support::pollFor;
using testing_support::SampleBook;
using testing_support::startAndWait;
using testing_support::testUi;

namespace {

class BookWebTest : public ::testing::Test {
protected:
    void SetUp() override { testUi().clear(); }

    std::unique_ptr<ReaderWindow> open(const QByteArray& startPage) {
        sample_.addFile("/start.htm", startPage);
        OpenedBook opened =
            openBookFile(sample_.writeBook(sample_.config({{"start_page", "\\start.htm"}})));
        EXPECT_TRUE(opened.book) << opened.error.toStdString();
        auto window = std::make_unique<ReaderWindow>(std::move(opened.book));
        EXPECT_TRUE(startAndWait(*window));
        return window;
    }

    // Clicks the element with `id` as the reader would.
    static void click(ReaderWindow& window, const char* id) {
        const QVariantList box =
            evaluate(window.page(),
                     QStringLiteral("(() => { const r = document.getElementById('%1')"
                                    ".getBoundingClientRect(); return [r.x + 3, r.y + 3]; })()")
                         .arg(QLatin1String(id)))
                .toList();
        ASSERT_EQ(box.size(), 2);
        QTest::mouseClick(window.view()->focusProxy(), Qt::LeftButton, {},
                          QPoint(box[0].toInt(), box[1].toInt()));
    }

    static std::vector<std::string> startedDocuments() {
        std::vector<std::string> texts;
        for (const auto& call : testUi().calls(platform::RecordedUiCall::Kind::ShellStart))
            texts.push_back(call.text);
        return texts;
    }

    SampleBook sample_;
};

}  // namespace

TEST_F(BookWebTest, PageScriptsOpenNoSocketWithWebRtcOrAnythingElse) {
    webprobe::Listeners listeners;
    auto window = open(webprobe::hostilePage(listeners, QStringLiteral("/outside.txt")));
    const QString findings = webprobe::probeFindings(window->page());
    ASSERT_FALSE(findings.isEmpty());
    // A book page has no peer connection to start with. An empty frame the
    // script makes itself may still offer one, but it reaches nobody.
    EXPECT_TRUE(findings.startsWith("page:absent ")) << qPrintable(findings);
    EXPECT_FALSE(findings.contains("read:")) << qPrintable(findings);
    QTest::qWait(1000);
    EXPECT_EQ(listeners.connections(), 0);
    EXPECT_FALSE(listeners.heardDatagram());
    // The listeners do hear what comes: the silence above is the reader's.
    EXPECT_TRUE(listeners.hearWhatIsSent());
}

TEST_F(BookWebTest, OneClickLetsOnlyTheClickedLinkOutOnce) {
    auto window = open(
        "<html><body>"
        "<p><a id=\"one\" href=\"https://example.org/one\">One</a></p>"
        "<p><a id=\"other\" href=\"https://example.org/other\">Other</a></p>"
        "<p><a id=\"blank\" target=\"_blank\" href=\"https://example.org/blank\">Blank</a></p>"
        "<p id=\"text\">Plain words.</p><script>"
        "const other = document.getElementById('other');"
        "document.getElementById('one').addEventListener('click', () => {"
        "  for (let i = 0; i < 10; ++i) window.open('https://example.org/flood' + i);"
        "  window.open('https://example.org/one');"
        "  setTimeout(() => other.click(), 100);"
        "});"
        "document.getElementById('text').addEventListener('click',"
        "  () => setTimeout(() => other.click(), 100));"
        "</script></body></html>");
    using Calls = std::vector<std::string>;

    // The flood, the page's own copy of the link and the timed click stay in.
    click(*window, "one");
    QTest::qWait(1000);
    EXPECT_EQ(startedDocuments(), Calls{"https://example.org/one"});

    // A click beside any link lets nothing out, not even a moment later.
    testUi().clear();
    click(*window, "text");
    QTest::qWait(1000);
    EXPECT_EQ(startedDocuments(), Calls{});

    // A link for a new window and a link chosen with the keyboard go out.
    click(*window, "blank");
    ASSERT_TRUE(QTest::qWaitFor([] { return !startedDocuments().empty(); }, 5000));
    evaluate(window->page(), "other.focus()");
    QTest::keyClick(window->view()->focusProxy(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([] { return startedDocuments().size() == 2; }, 5000));
    EXPECT_EQ(startedDocuments(),
              (Calls{"https://example.org/blank", "https://example.org/other"}));
    EXPECT_EQ(bookPathOf(window->page()->url()), "/start.htm");
}

TEST_F(BookWebTest, FilesThePageCannotShowAreOfferedForSaving) {
    const QByteArray archive("PK\x03\x04 not really an archive");
    sample_.addFile("/files/data.zip", archive);
    auto window = open("<html><body>Start</body></html>");
    const QString saved = sample_.path("saved.zip");

    testUi().chooseFileNext(std::nullopt);  // the reader cancels: nothing is written
    window->openBookPath("/files/data.zip");
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return !testUi().calls(platform::RecordedUiCall::Kind::SaveFile).empty(); }, 10000));
    EXPECT_EQ(testUi().calls(platform::RecordedUiCall::Kind::SaveFile)[0].text, "Save As");

    testUi().chooseFileNext(saved.toStdString());
    window->openBookPath("/files/data.zip");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QFile file(saved);
            return file.open(QIODevice::ReadOnly) && file.readAll() == archive;
        },
        10000));
    EXPECT_EQ(testUi().calls(platform::RecordedUiCall::Kind::SaveFile).size(), 2u);
    EXPECT_EQ(bookPathOf(window->page()->url()), "/start.htm");
    EXPECT_TRUE(testUi().messages().empty());
}
