#pragma once
// A frame around one of the reader's panes (the contents, the page, the
// search results) that shows, in the highlight colour, that the keyboard is
// in the pane: item views and the web view draw no such mark of their own in
// most styles, and the reader moving between panes with F6 must show where
// it went.

#include <QFrame>

namespace reader {

class FocusMark : public QFrame {
    Q_OBJECT
public:
    // Takes `pane` as its only child.
    explicit FocusMark(QWidget* pane, QWidget* parent = nullptr);

    bool marked() const { return marked_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(QWidget* focused);

    QWidget* pane_;
    bool marked_ = false;
};

}  // namespace reader
