#include "base/page_bindings.h"

#include "base/settings_page.h"

#include "platform/qt/local_text.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace editor {

using platform::fromLocalText;
using platform::toLocalText;

void PageBindings::text(QLineEdit* field, std::string project::ProjectSettings::*setting) {
    page_.follow(field);
    rows_.push_back({[=](const project::ProjectSettings& settings) {
                         field->setText(fromLocalText(settings.*setting));
                     },
                     [=](project::ProjectSettings& settings) {
                         settings.*setting = toLocalText(field->text());
                     }});
}

void PageBindings::text(QPlainTextEdit* field, std::string project::ProjectSettings::*setting) {
    page_.follow(field);
    rows_.push_back({[=](const project::ProjectSettings& settings) {
                         field->setPlainText(fromLocalText(settings.*setting));
                     },
                     [=](project::ProjectSettings& settings) {
                         settings.*setting = toLocalText(field->toPlainText());
                     }});
}

void PageBindings::check(QAbstractButton* box, bool project::ProjectSettings::*setting) {
    page_.follow(box);
    rows_.push_back(
        {[=](const project::ProjectSettings& settings) { box->setChecked(settings.*setting); },
         [=](project::ProjectSettings& settings) { settings.*setting = box->isChecked(); }});
}

void PageBindings::flag(QAbstractButton* box, std::uint8_t project::ProjectSettings::*set,
                        std::uint8_t member) {
    page_.follow(box);
    rows_.push_back({[=](const project::ProjectSettings& settings) {
                         box->setChecked((settings.*set & member) != 0);
                     },
                     [=](project::ProjectSettings& settings) {
                         if (box->isChecked())
                             settings.*set |= member;
                         else
                             settings.*set &= static_cast<std::uint8_t>(~member);
                     }});
}

void PageBindings::toolbarButton(QComboBox* list, project::ToolbarButton button) {
    page_.follow(list);
    rows_.push_back({[=](const project::ProjectSettings& settings) {
                         const int state = settings.toolbar_button_options[button];
                         list->setCurrentIndex(state < list->count() ? state : -1);
                     },
                     [=](project::ProjectSettings& settings) {
                         if (list->currentIndex() >= 0)
                             settings.toolbar_button_options[button] =
                                 static_cast<std::uint8_t>(list->currentIndex());
                     }});
}

void PageBindings::fill(const project::ProjectSettings& settings) const {
    for (const Row& row : rows_) row.fill(settings);
}

void PageBindings::store(project::ProjectSettings& settings) const {
    for (const Row& row : rows_) row.store(settings);
}

void PageBindings::followChoice(std::vector<QAbstractButton*> buttons) {
    page_.follow(std::move(buttons));
}

// This and isChecked live here because the header only declares QAbstractButton, while its choice
// template has to use the buttons.
void PageBindings::checkButton(QAbstractButton* button) { button->setChecked(true); }

bool PageBindings::isChecked(const QAbstractButton* button) { return button->isChecked(); }

}  // namespace editor
