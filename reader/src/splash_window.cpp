/*
 * Paints a picture in a frameless window kept on top and closes it when a timer runs out or, where
 * the settings allow, on a click or a key. Each of these goes through closeEvent, which stops the
 * timer and emits finished; the window then deletes itself.
 */
#include "splash_window.h"

#include "reader_settings.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace reader {

SplashWindow::SplashWindow(const QPixmap& picture, const ReaderSettings& settings)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(picture),
      closeByMouse_(settings.splashCloseByMouse),
      closeByKey_(settings.splashCloseByKey) {
    // An accepted close deletes the window, so it has to be created with new, and nobody may use
    // it once control is back in the event loop.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(settings.bookName);
    // The size counts the pixel ratio: an 800 x 600 picture of ratio 2 makes a 400 x 300 window.
    setFixedSize(picture_.deviceIndependentSize().toSize());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &QWidget::close);
    timer_.start(settings.splashDelayMs);
}

void SplashWindow::paintEvent(QPaintEvent*) { QPainter(this).drawPixmap(0, 0, picture_); }

void SplashWindow::mousePressEvent(QMouseEvent* event) {
    if (closeByMouse_)
        close();
    else
        event->ignore();
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
    if (closeByKey_)
        close();
    else
        event->ignore();
}

void SplashWindow::closeEvent(QCloseEvent* event) {
    timer_.stop();
    Q_EMIT finished();
    QWidget::closeEvent(event);
}

}  // namespace reader
