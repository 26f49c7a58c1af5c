#pragma once
// PictureField: the picture file of the Icon, Splash and Logo pages: its field
// and browse button side by side, and its preview, which the page places
// where it likes. Browsing brings a file of the source folder into the field
// and shows it; refresh shows the file the field names.

#include "base/page_widgets.h"

#include <QSize>
#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace editor {

class SettingsPage;

class PictureField final : public QWidget {
public:
    // The object names of the field, of its browse button and of the preview.
    struct Names {
        const char* field;
        const char* browse;
        const char* preview;
    };

    // The file dialog shows `filter` and starts in the folder of the field's
    // file; while the field is empty, in the source folder when
    // `startInSourceFolder`, else where the dialog likes.
    PictureField(SettingsPage& page, Names names, QSize frame, PreviewPicture::Fit fit,
                 const QString& filter, bool startInSourceFolder);

    QLineEdit* field() const { return field_; }
    QPushButton* browseButton() const { return browse_; }
    PreviewPicture* preview() const { return preview_; }

    void refresh();

private:
    void browse();

    SettingsPage& page_;
    QString filter_;
    bool startInSourceFolder_;
    QLineEdit* field_;
    QPushButton* browse_;
    PreviewPicture* preview_;
};

}  // namespace editor
