#pragma once
// The two previews of the reader's about dialog, opened from the about page:
// the default dialog made of the project details, and the author's own page.
// Both read the fields as they are, saved or not, and change nothing.

#include <QDialog>
#include <QString>

class QLabel;
class QWebEngineView;

namespace editor {

// The project details as the Project Details page shows them, saved or not.
struct BookDetails {
    QString title;
    QString id;
    QString author;
    QString homepage;
    QString email;
    QString copyright;
    QString comments;
};

}  // namespace editor

// The default about dialog: a header picture, the book's details, its
// comments and its copyright line.
class TFormAboutPreview final : public QDialog {
    Q_OBJECT

public:
    // `backgroundImage` (empty for none) replaces the built-in header
    // picture when it can be loaded.
    TFormAboutPreview(QWidget* owner, const editor::BookDetails& details,
                      const QString& backgroundImage);

    // The built-in copyright line of a book whose copyright field is empty,
    // in the editor's language.
    static QString defaultCopyright();
};

// The author's about page in a web view, at the size the about page gives.
// The view is the offline one every program shows pages in, serving the
// source folder as the book will: only files inside it, nothing from the
// network.
class TFormAboutDlgUser final : public QDialog {
    Q_OBJECT

public:
    // A width or height that is no whole number is reported, and the dialog
    // then keeps the sizes converted before it and shows no page. A content
    // file outside `sourceFolder` is not part of the book, and the view says so.
    TFormAboutDlgUser(QWidget* owner, const QString& widthText, const QString& heightText,
                      const QString& contentFile, const QString& sourceFolder);

    QWebEngineView& view() const { return *view_; }

private:
    QWebEngineView* view_;
};
