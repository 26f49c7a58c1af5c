#pragma once
// GenerateDialog: the choices of a table made from the source folder, as
// `qbc toc` takes them: the pages left out and, for a table of headings, the
// order of the pages and the heading levels taken.

#include "check/toc_builder.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace editor {

class GenerateDialog final : public QDialog {
    Q_OBJECT

public:
    GenerateDialog(bool fromHeadings, QWidget* owner);

    // The choices as the builder takes them; patterns are parted by blanks.
    check::TocOptions options() const;

private:
    QLineEdit* exclude_;
    QRadioButton* readingOrder_ = nullptr;
    QSpinBox* fromLevel_ = nullptr;
    QSpinBox* toLevel_ = nullptr;
};

// The dialog over `owner`; nothing when the author cancels.
std::optional<check::TocOptions> askTocOptions(bool fromHeadings, QWidget* owner);

}  // namespace editor
