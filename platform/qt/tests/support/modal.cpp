/*
 * Lets a test reach a dialog whose call blocks, by polling from a timer that the dialog's event
 * loop keeps running.
 */
#include "modal.h"

#include <QApplication>
#include <QTimer>

namespace qbtest {

void whenModalShows(std::function<void(QWidget*)> handler) {
    // Polls until exec() has made the dialog modal.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, handler = std::move(handler)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        // Stopped first, so an event loop started by the handler cannot trigger it again. Deletion
        // is deferred because this lambda belongs to the timer's connection.
        poll->stop();
        poll->deleteLater();
        handler(modal);
    });
    poll->start();
}

}  // namespace qbtest
