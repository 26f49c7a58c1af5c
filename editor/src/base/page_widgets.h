#pragma once
// The controls every settings page is made of, created with the object names
// the tests and the task list look them up by, and the page's frame: heading,
// sections and hints, top to bottom.
//
// Controls are made without a parent and take their place when they are
// added to a layout; a page adds them in its visual order, which thereby
// becomes their Tab order.

#include "platform/com.h"

#include <QLabel>
#include <QString>

#include <initializer_list>
#include <optional>
#include <string>

class QAbstractButton;
class QCheckBox;
class QObject;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace editor {

class SettingsPage;

QLineEdit* lineEdit(const char* name);
QPushButton* pushButton(const QString& text, const char* name);
// A "浏览..." button.
QPushButton* browseButton(const char* name);
QCheckBox* checkBox(const QString& text, const char* name);
QRadioButton* radioButton(const QString& text, const char* name);
// Makes `buttons` one exclusive choice, wherever the layout puts them.
void makeExclusive(std::initializer_list<QAbstractButton*> buttons, QObject* owner);
// A push button that looks like a link; it takes the focus and works with
// the space bar like any button.
QPushButton* linkButton(const QString& text, const char* name);
// The caption of `field`: its buddy, and its text (without "&" and colon) is
// the field's accessible name.
QLabel* caption(const QString& text, QWidget* field);
// A grey explanatory paragraph.
QLabel* hint(const QString& text);

// A row of widgets side by side sharing its width, e.g. a field and its
// browse button.
QWidget* row(std::initializer_list<QWidget*> widgets);
// A row of widgets at their own widths, packed to the left.
QWidget* packedRow(std::initializer_list<QWidget*> widgets);

// The page's column, for its sections and hints; the main window shows the
// page's heading above it.
QVBoxLayout* pageColumn(SettingsPage& page);
// A titled group box (untitled: a plain area) with a two-column form of
// captions and fields, added to `column`.
QFormLayout* section(QVBoxLayout* column, const QString& title = {});
// Adds a captioned row to `form` and returns the caption.
QLabel* addRow(QFormLayout* form, const QString& captionText, QWidget* field,
               QWidget* shown = nullptr);

// The picture of a chosen file (icon, splash, logo) inside a fixed frame.
class PreviewPicture final : public QLabel {
public:
    // How a picture larger than the frame is shown: scaled down whole, or cut
    // to the frame from its top-left corner (as the reader cuts the logo).
    enum class Fit { ScaleDown, CutTopLeft };

    PreviewPicture(const char* name, QSize frame, Fit fit = Fit::ScaleDown);
    // Shows the picture file at `path`; an empty path (a project without the
    // picture) shows none. A missing file, or one that cannot be loaded,
    // leaves the picture as it was.
    void refresh(const std::string& path);

private:
    Fit fit_;
};

// The up-down arrows of a number field: they step the number (the field's,
// when it holds one) within the range and show it in the field; the Up and
// Down keys in the field do the same. The field itself takes any text.
class UpDown final : public QWidget {
public:
    UpDown(const char* name, QLineEdit* buddy, int minimum, int maximum);

    int position() const { return position_; }
    // Clamps `position` to the range and shows it in the field.
    void setPosition(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int delta);

    QLineEdit* buddy_;
    int minimum_;
    int maximum_;
    int position_;
};

// The caption-and-control look of enabling a group: every control and every
// caption listed gets `enabled`; a disabled caption is drawn greyed.
void setGroupEnabled(std::initializer_list<QWidget*> group, bool enabled);

// Where the file dialog for the file in `field` starts: the folder of that
// file, or `whenEmpty` while the field is empty.
std::string dialogFolder(const QLineEdit* field, const std::string& whenEmpty);
// A field's text without leading and trailing blanks, as a local path.
std::string trimmedPath(const QLineEdit* field);
// A field's text as it stands, as a local string.
std::string fieldText(const QLineEdit* field);

// The folder browser titled "浏览文件夹" with `prompt`, opened in
// `initialFolder`; nullopt when the author cancels.
std::optional<std::string> chooseFolder(platform::WindowHandle owner, const QString& prompt,
                                        const std::string& initialFolder);

}  // namespace editor
