#pragma once
// TFormSplash: the borderless picture window shown while the editor starts
// and, modally, as its about box. Shown modally it closes on the first click
// or key; at start-up those do nothing and the start sequence removes it.

#include <QDialog>
#include <QPixmap>

namespace editor {

class TFormSplash : public QDialog {
    Q_OBJECT

public:
    // Centred on `owner`, or on the screen without one.
    explicit TFormSplash(QWidget* owner = nullptr);

    // The picture, 481 x 269, drawn when a window is created.
    static QPixmap picture();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void closeWhenModal();

    QPixmap picture_;
};

}  // namespace editor
