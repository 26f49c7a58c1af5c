#pragma once
// PageBindings: one table per page that ties each control to its setting, so
// the page's fill and store walk the same rows and cannot drift apart. Adding
// a row also follows the control, so each change of it is a step of the
// history.

#include "project/project_settings.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace editor {

class SettingsPage;

class PageBindings {
public:
    // The bound controls are followed by `page`.
    explicit PageBindings(SettingsPage& page) : page_(page) {}

    // A text field and a string setting, converted with the locale.
    void text(QLineEdit* field, std::string project::ProjectSettings::*setting);
    void text(QPlainTextEdit* field, std::string project::ProjectSettings::*setting);
    // A check box and a flag.
    void check(QAbstractButton* box, bool project::ProjectSettings::*setting);
    // A check box and one member of a set of bits.
    void flag(QAbstractButton* box, std::uint8_t project::ProjectSettings::*set,
              std::uint8_t member);
    // A drop-down list whose item position is the toolbar button's state. A
    // state that is no position of the list leaves it without selection, and
    // a list without selection leaves the state as it was.
    void toolbarButton(QComboBox* list, project::ToolbarButton button);

    // Radio buttons choosing one value of an enumeration. Fill checks the
    // button of the setting's value; store writes the checked button's value,
    // or `whenNoneChecked` (nothing when it is empty) when none is checked.
    template <typename Enum>
    void choice(std::vector<std::pair<QAbstractButton*, Enum>> buttons,
                Enum project::ProjectSettings::*setting, std::optional<Enum> whenNoneChecked) {
        std::vector<QAbstractButton*> controls;
        for (const auto& entry : buttons) controls.push_back(entry.first);
        followChoice(std::move(controls));
        rows_.push_back({[buttons, setting](const project::ProjectSettings& settings) {
                             for (const auto& [button, value] : buttons)
                                 if (settings.*setting == value) checkButton(button);
                         },
                         [buttons, setting, whenNoneChecked](project::ProjectSettings& settings) {
                             for (const auto& [button, value] : buttons)
                                 if (isChecked(button)) {
                                     settings.*setting = value;
                                     return;
                                 }
                             if (whenNoneChecked) settings.*setting = *whenNoneChecked;
                         }});
    }

    void fill(const project::ProjectSettings& settings) const;
    void store(project::ProjectSettings& settings) const;

private:
    struct Row {
        std::function<void(const project::ProjectSettings&)> fill;
        std::function<void(project::ProjectSettings&)> store;
    };

    void followChoice(std::vector<QAbstractButton*> buttons);
    static void checkButton(QAbstractButton* button);
    static bool isChecked(const QAbstractButton* button);

    SettingsPage& page_;
    std::vector<Row> rows_;
};

}  // namespace editor
