// The reader keeps a book offline, and what goes out to the desktop goes out
// once per click and without anything a mail program would act on.

#include "book_web.h"
#include "book_opener.h"
#include "reader_window.h"
#include "test_support.h"

#include <QFile>
#include <QTcpServer>
#include <QTest>
#include <QUdpSocket>
#include <QWebEngineView>

#include <gtest/gtest.h>

using namespace reader;
using testing_support::evaluate;
using testing_support::pollFor;
using testing_support::SampleBook;
using testing_support::startAndWait;
using testing_support::testUi;

namespace {

// Everything a page might try to reach the network with, aimed at the
// loopback ports the test listens on. The peer connection is tried in the
// page itself and again through a fresh empty frame, whose globals the
// engine's scripts never touch. The page reports "done" when every attempt has had its chance.
const char* const kProbePage = R"(<html><head><title>Probe</title>
<link rel="preconnect" href="http://127.0.0.1:TCP_PORT/">
<link rel="dns-prefetch" href="http://probe-host.invalid/">
</head><body><a href="http://127.0.0.1:TCP_PORT/link">link</a><script>
const servers = [
  {urls: ['stun:127.0.0.1:UDP_PORT', 'stun:probe-host.invalid:UDP_PORT']},
  {urls: ['turn:127.0.0.1:UDP_PORT?transport=udp', 'turn:127.0.0.1:TCP_PORT?transport=tcp'],
   username: 'u', credential: 'p'}];
const tries = [];
function tryPeer(scope, name) {
  const Peer = scope.RTCPeerConnection || scope.webkitRTCPeerConnection;
  if (!Peer) { tries.push(name + ':absent'); return; }
  try {
    const pc = new Peer({iceServers: servers, iceTransportPolicy: 'all'});
    pc.createDataChannel('leak');
    pc.createOffer().then(offer => pc.setLocalDescription(offer)).catch(() => {});
    tries.push(name + ':made');
  } catch (e) { tries.push(name + ':refused'); }
}
tryPeer(window, 'page');
const frame = document.createElement('iframe');
document.body.appendChild(frame);
tryPeer(frame.contentWindow, 'frame');
try { new WebSocket('ws://127.0.0.1:TCP_PORT/'); } catch (e) {}
fetch('http://127.0.0.1:TCP_PORT/fetch').catch(() => {});
new Image().src = 'http://127.0.0.1:TCP_PORT/image';
setTimeout(() => { window.probe = tries.join(' ') + ' done'; }, 4000);
</script></body></html>)";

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
    QTcpServer tcp;
    ASSERT_TRUE(tcp.listen(QHostAddress::LocalHost));
    QUdpSocket udp;
    ASSERT_TRUE(udp.bind(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&tcp, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = tcp.nextPendingConnection()) {
            ++connections;
            socket->deleteLater();
        }
    });

    QByteArray page(kProbePage);
    page.replace("TCP_PORT", QByteArray::number(tcp.serverPort()));
    page.replace("UDP_PORT", QByteArray::number(udp.localPort()));
    auto window = open(page);
    const QString probe = pollFor(window->page(), "window.probe || null", 15000).toString();
    ASSERT_TRUE(probe.endsWith("done")) << qPrintable(probe);
    // A book page has no peer connection to start with. An empty frame the
    // script makes itself may still offer one, but it reaches nobody.
    EXPECT_TRUE(probe.startsWith("page:absent ")) << qPrintable(probe);
    QTest::qWait(1000);
    EXPECT_EQ(connections, 0);
    EXPECT_FALSE(udp.hasPendingDatagrams());

    // The listeners do hear what comes: the silence above is the reader's.
    QUdpSocket sender;
    sender.writeDatagram("ping", QHostAddress::LocalHost, udp.localPort());
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, tcp.serverPort());
    EXPECT_TRUE(QTest::qWaitFor([&] { return udp.hasPendingDatagrams() && connections == 1; }));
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

TEST(MailLinks, KeepOnlyWhatTheNewMessageShows) {
    const struct {
        const char* link;
        const char* sent;
    } cases[] = {
        {"mailto:a@example.org", "mailto:a@example.org"},
        {"mailto:a@example.org?subject=Hi%20there&body=Text",
         "mailto:a@example.org?subject=Hi%20there&body=Text"},
        {"mailto:a@example.org?attach=/etc/passwd&subject=Hi", "mailto:a@example.org?subject=Hi"},
        {"mailto:a@example.org?Attachment=%2Fhome&BCC=spy@example.org&CC=b@example.org",
         "mailto:a@example.org?CC=b@example.org"},
        {"mailto:a@example.org?attach=x", "mailto:a@example.org"},
        {"https://example.org/?attach=x", "https://example.org/?attach=x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withoutMailActions(QUrl(c.link)).toString(QUrl::FullyEncoded).toStdString(),
                  c.sent)
            << c.link;
}
