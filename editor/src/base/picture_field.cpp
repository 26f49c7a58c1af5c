#include "base/picture_field.h"

#include "base/settings_page.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace editor {

PictureField::PictureField(SettingsPage& page, Names names, QSize frame, PreviewPicture::Fit fit,
                           const QString& filter, bool startInSourceFolder)
    : page_(page),
      filter_(filter),
      startInSourceFolder_(startInSourceFolder),
      field_(lineEdit(names.field)),
      browse_(editor::browseButton(names.browse)),
      preview_(new PreviewPicture(names.preview, frame, fit)) {
    // Laid out as `row` lays out a field and its button.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field_);
    layout->addWidget(browse_);
    connect(browse_, &QPushButton::clicked, this, &PictureField::browse);
    // The preview follows the field, whatever sets it: browsing, undo, redo.
    connect(field_, &QLineEdit::textChanged, this, &PictureField::refresh);
}

// Nothing ties the preview to the field's text, so call this after setting the field from code.
void PictureField::refresh() { preview_->refresh(trimmedPath(field_)); }

void PictureField::browse() {
    const std::string source = page_.host().sourceFolder();
    // The same file chosen again is shown again: it may have changed.
    if (page_.chooseFileFor(field_, source, filter_,
                            dialogFolder(field_, startInSourceFolder_ ? source : "")))
        refresh();
}

}  // namespace editor
