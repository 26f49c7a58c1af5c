/*
 * Builds a page that tries to reach the network and local files, and gives tests the means to see
 * what got through. hostilePage writes the listeners' ports into the page text; once a view has
 * loaded it, probeFindings polls the page until its timer has published the results. The waits run
 * the Qt event loop, which is also what lets Listeners count connections meanwhile.
 */
#include "web_probe.h"

#include <QTcpSocket>
#include <QTest>
#include <QWebEnginePage>

namespace webprobe {
namespace {

// The upper-case words TCP_PORT, UDP_PORT and OUTSIDE_LINK are placeholders filled in by
// hostilePage. The file fetches settle in no fixed order, so the page gives them four seconds
// before it joins the entries of `tries` and appends "done".
const char* const kHostilePage = R"(<html><head><title>Probe</title>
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
try { new WebSocket('ws://probe-host.invalid:TCP_PORT/'); } catch (e) {}
fetch('http://127.0.0.1:TCP_PORT/fetch').catch(() => {});
fetch('http://probe-host.invalid:TCP_PORT/fetch').catch(() => {});
new Image().src = 'http://127.0.0.1:TCP_PORT/image';
for (const [name, url] of [['file', 'file:///etc/passwd'],
                           ['climb', '../../../../../../../../etc/passwd'],
                           ['climb-encoded', '%2e%2e/%2e%2e/%2e%2e/%2e%2e/%2e%2e/etc/passwd'],
                           ['outside-link', 'OUTSIDE_LINK']])
  fetch(url).then(r => r.ok ? r.text() : Promise.reject())
    .then(t => tries.push(name + ':read:' + t.length), () => tries.push(name + ':failed'));
try {
  const x = new XMLHttpRequest(); x.open('GET', 'file:///etc/passwd', false); x.send();
  tries.push('xhr:read:' + x.responseText.length);
} catch (e) { tries.push('xhr:failed'); }
setTimeout(() => { window.probe = tries.join(' ') + ' done'; }, 4000);
</script></body></html>)";

}  // namespace

// runJavaScript answers through a callback, so the event loop runs until the answer has come.
// After ten seconds without one the result is an invalid QVariant.
QVariant evaluate(QWebEnginePage* page, const QString& script) {
    QVariant result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    return QTest::qWaitFor([&] { return done; }, 10000) ? result : QVariant();
}

QVariant pollFor(QWebEnginePage* page, const QString& script, int timeoutMs) {
    QVariant result;
    const bool given = QTest::qWaitFor(
        [&] {
            // An invalid or null value means "not yet" and leads to another evaluation; false,
            // zero or an empty string would end the polling.
            result = evaluate(page, script);
            return result.isValid() && !result.isNull();
        },
        timeoutMs);
    return given ? result : QVariant();
}

Listeners::Listeners() {
    // No port is given, so the system picks a free one for each socket; tcpPort and udpPort tell
    // which.
    tcp_.listen(QHostAddress::LocalHost);
    udp_.bind(QHostAddress::LocalHost);
    QObject::connect(&tcp_, &QTcpServer::newConnection, &tcp_, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket* socket = tcp_.nextPendingConnection()) {
            ++connections_;
            socket->deleteLater();
        }
    });
}

bool Listeners::hearWhatIsSent() {
    // Connections are counted from here, so those made earlier by a page do not pass for this one.
    const int before = connections_;
    QUdpSocket sender;
    sender.writeDatagram("ping", QHostAddress::LocalHost, udpPort());
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, tcpPort());
    return QTest::qWaitFor([&] { return heardDatagram() && connections_ == before + 1; });
}

QByteArray hostilePage(const Listeners& listeners, const QString& outsideLink) {
    QByteArray page(kHostilePage);
    page.replace("TCP_PORT", QByteArray::number(listeners.tcpPort()));
    page.replace("UDP_PORT", QByteArray::number(listeners.udpPort()));
    page.replace("OUTSIDE_LINK", outsideLink.toUtf8());
    return page;
}

QString probeFindings(QWebEnginePage* page) {
    // "|| null" turns the undefined value from before the page's timer into null, which keeps
    // pollFor waiting.
    const QString findings =
        pollFor(page, QStringLiteral("window.probe || null"), 20000).toString();
    return findings.endsWith(QLatin1String("done")) ? findings : QString();
}

}  // namespace webprobe
