#pragma once
// The book's about box: the built-in one, made of the book's details, or the
// author's own page shown in a window of the author's size.

#include <QDialog>
#include <QPixmap>

namespace platform {
class OfflineWeb;
}  // namespace platform

namespace reader {

struct ReaderSettings;

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    // The built-in box. `header` is the author's background picture (may be
    // null: a plain band with the title is drawn); `logo` is 28 x 28 or null.
    AboutDialog(const ReaderSettings& settings, const QPixmap& header, const QPixmap& logo,
                QWidget* parent);
};

// The author's about page inside a window of the author's size.
class AboutPageDialog : public QDialog {
    Q_OBJECT
public:
    AboutPageDialog(const ReaderSettings& settings, platform::OfflineWeb& web, QWidget* parent);
};

// The logo picture as the reader shows it: 28 x 28, larger pictures cut.
QPixmap logoPicture(const QPixmap& picture);

}  // namespace reader
