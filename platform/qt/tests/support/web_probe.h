#pragma once
// What every web view of ours is tried with: a hostile page that reaches for
// the network in every way a page can (WebSocket, fetch, pictures,
// preconnects, name look-ups, WebRTC in the page and in a fresh frame) and
// for files it must not read (file:// URLs, a path climbing out of the
// content, a link inside the content that points outside), aimed at loopback
// listeners the test owns. Tests of the reader's book view and of the
// editor's previews load the same page into their views.

#include <QByteArray>
#include <QString>
#include <QTcpServer>
#include <QUdpSocket>
#include <QVariant>

class QWebEnginePage;

namespace webprobe {

QVariant evaluate(QWebEnginePage* page, const QString& script);
// Evaluates `script` until it gives a non-null value; null on timeout.
QVariant pollFor(QWebEnginePage* page, const QString& script, int timeoutMs = 10000);

// A TCP and a UDP listener on the loopback address, counting what reaches
// them.
class Listeners {
public:
    Listeners();
    quint16 tcpPort() const { return tcp_.serverPort(); }
    quint16 udpPort() const { return udp_.localPort(); }
    int connections() const { return connections_; }
    bool heardDatagram() const { return udp_.hasPendingDatagrams(); }
    // Sends a datagram and opens a connection to them: true when both are
    // heard, so their silence before meant something.
    bool hearWhatIsSent();

private:
    QTcpServer tcp_;
    QUdpSocket udp_;
    int connections_ = 0;
};

// The hostile page, aimed at `listeners`. `outsideLink` is the path, in the
// content, of a link to a file outside it (the page tries to read it). The
// page sets window.probe to its findings, ending in "done": "page:absent"
// (no peer connection offered), and "read:N" for each file it could read.
QByteArray hostilePage(const Listeners& listeners, const QString& outsideLink);

// Waits for the page's findings; empty when it never finished.
QString probeFindings(QWebEnginePage* page);

}  // namespace webprobe
