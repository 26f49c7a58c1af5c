#pragma once
// The book's splash picture, shown centred before the reader window for the
// author's delay; a click or a key closes it early when the author allows.

#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace reader {

struct ReaderSettings;

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow(const QPixmap& picture, const ReaderSettings& settings);

Q_SIGNALS:
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPixmap picture_;
    QTimer timer_;
    bool closeByMouse_;
    bool closeByKey_;
};

}  // namespace reader
