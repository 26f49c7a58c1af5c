/*
 * Turns changes in a page's controls into steps on the project's undo history and plays those
 * steps back into the controls. Each follow overload wraps a control in a read and a write
 * function and connects its change signal to controlChanged, which compares the value with the
 * last one seen and pushes a ControlEdit. Undo and redo come back through setFollowed, whose write
 * raises the same signal; quiet_ keeps that, and a fill, from being recorded.
 */
#include "base/settings_page.h"

#include "platform/qt/local_text.h"
#include "platform/ui.h"
#include "project/project.h"
#include "project/source_folder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QUndoStack>

namespace editor {

using platform::fromLocalText;
using platform::toLocalText;

// One change of a followed control, recorded once the control shows it: its
// first redo has nothing to do.
class ControlEdit final : public QUndoCommand {
public:
    ControlEdit(SettingsPage& page, std::size_t control, QVariant before, QVariant after)
        : page_(page), control_(control), before_(std::move(before)), after_(std::move(after)) {}

    void undo() override { page_.setFollowed(control_, before_); }
    void redo() override {
        if (!std::exchange(recorded_, false)) page_.setFollowed(control_, after_);
    }
    // QUndoStack tries mergeWith only between commands of equal id. The cast there relies on it,
    // so no other command class pushed on this history may return 1.
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* next) override {
        const auto* edit = static_cast<const ControlEdit*>(next);
        // One history serves every page, so the index alone is not enough: control 0 of two pages
        // is two controls.
        if (&edit->page_ != &page_ || edit->control_ != control_ ||
            !page_.followed_[control_]->mergesTyping)
            return false;
        // before_ stays as it was: "a" to "ab", then "ab" to "abc", becomes one step from "a" to
        // "abc".
        after_ = edit->after_;
        // Typing that ends where it began leaves no step.
        setObsolete(after_ == before_);
        return true;
    }

private:
    SettingsPage& page_;
    std::size_t control_;
    QVariant before_;
    QVariant after_;
    bool recorded_ = true;
};

namespace {

// Keeps the undo and redo keys from a text field, whose own undo would
// otherwise take them before the window's.
class UndoKeysToHistory final : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        // True stops the event before the field can accept it and claim the key, which leaves the
        // key to the window's shortcuts. Ctrl+Y is tested separately because not every platform
        // counts it as Redo.
        return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
               key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
    }
};

}  // namespace

void SettingsPage::leaveUndoKeysToHistory(QWidget* field) {
    // The filter holds no state, so one object serves all fields; installEventFilter does not take
    // ownership of it.
    static UndoKeysToHistory filter;
    field->installEventFilter(&filter);
}

SettingsPage::SettingsPage(const char* key, const QString& heading, PageHost& host, QWidget* parent)
    : QWidget(parent), key_(key), heading_(heading), host_(host) {
    setObjectName(QString::fromLatin1(key));
}

void SettingsPage::fill(project::TProject& project) {
    // Only the recording stops: controlChanged still updates each control's last value, so the
    // next edit starts from what was filled in.
    quiet_ = true;
    fillControls(project);
    quiet_ = false;
}

void SettingsPage::store(project::TProject& project) { storeSettings(project.settings); }

void SettingsPage::record(QUndoCommand* command) {
    // The history owns the command from here and may delete it at once by merging it, so it must
    // not be used afterwards. push also calls redo, the call that ControlEdit skips.
    host_.history().push(command);
    emit edited();
}

void SettingsPage::follow(QLineEdit* field, std::function<void()> replayed) {
    addFollowed([field] { return QVariant(field->text()); },
                [field](const QVariant& value) { field->setText(value.toString()); }, true);
    // The slot and the recorded steps keep this index, so entries of followed_ must never be
    // removed or reordered.
    const std::size_t control = followed_.size() - 1;
    followed_[control]->replayed = std::move(replayed);
    connect(field, &QLineEdit::textChanged, this, [this, control] { controlChanged(control); });
    leaveUndoKeysToHistory(field);
}

void SettingsPage::follow(QPlainTextEdit* field) {
    addFollowed([field] { return QVariant(field->toPlainText()); },
                [field](const QVariant& value) { field->setPlainText(value.toString()); }, true);
    const std::size_t control = followed_.size() - 1;
    connect(field, &QPlainTextEdit::textChanged, this,
            [this, control] { controlChanged(control); });
    leaveUndoKeysToHistory(field);
}

void SettingsPage::follow(QAbstractButton* box) { follow(std::vector<QAbstractButton*>{box}); }

void SettingsPage::follow(std::vector<QAbstractButton*> choice) {
    // A single box is its checked state; a choice, the place of its checked
    // button (-1 for none).
    const auto read = [choice] {
        if (choice.size() == 1) return QVariant(choice.front()->isChecked());
        for (std::size_t place = 0; place < choice.size(); ++place)
            if (choice[place]->isChecked()) return QVariant(static_cast<int>(place));
        return QVariant(-1);
    };
    const auto write = [choice](const QVariant& value) {
        if (choice.size() == 1) return choice.front()->setChecked(value.toBool());
        const int place = value.toInt();
        if (place >= 0) return choice[static_cast<std::size_t>(place)]->setChecked(true);
        for (QAbstractButton* button : choice) button->setChecked(false);
    };
    // Moving from button 0 to button 2 signals twice. Button 2 already reads as checked when
    // button 0 signals, so the first signal records 0 to 2 and the second finds 2 unchanged.
    addFollowed(read, write, false);
    const std::size_t control = followed_.size() - 1;
    // Checking a radio button unchecks the other first; both signal the one
    // change, which is recorded once.
    for (QAbstractButton* button : choice)
        connect(button, &QAbstractButton::toggled, this,
                [this, control] { controlChanged(control); });
}

void SettingsPage::follow(QComboBox* list) {
    addFollowed([list] { return QVariant(list->currentIndex()); },
                [list](const QVariant& value) { list->setCurrentIndex(value.toInt()); }, false);
    const std::size_t control = followed_.size() - 1;
    connect(list, &QComboBox::currentIndexChanged, this,
            [this, control] { controlChanged(control); });
}

void SettingsPage::addFollowed(std::function<QVariant()> read,
                               std::function<void(const QVariant&)> write, bool mergesTyping) {
    // Read before the functions are moved away. This value is the "before" of the first recorded
    // change, whatever the control held earlier.
    QVariant now = read();
    followed_.push_back(std::make_unique<FollowedControl>(
        FollowedControl{std::move(read), std::move(write), mergesTyping, std::move(now), {}}));
}

void SettingsPage::controlChanged(std::size_t control) {
    FollowedControl& followed = *followed_[control];
    QVariant now = followed.read();
    if (now == followed.last) return;
    // Updated even when quiet; otherwise the first edit after a fill or an undo would record an
    // outdated value to go back to.
    QVariant before = std::exchange(followed.last, now);
    if (!quiet_) record(new ControlEdit(*this, control, std::move(before), std::move(now)));
}

void SettingsPage::setFollowed(std::size_t control, const QVariant& value) {
    // The earlier state is put back rather than false, so a call made during a fill does not end
    // its quiet.
    const bool wasQuiet = std::exchange(quiet_, true);
    followed_[control]->write(value);
    quiet_ = wasQuiet;
    // Runs with quiet_ already restored, so a change it made to a followed control would be
    // recorded as a new step in the middle of the undo.
    if (followed_[control]->replayed) followed_[control]->replayed();
}

void SettingsPage::showInformation(const QString& text, const QString& caption) const {
    platform::showMessage(host_.dialogOwner(), toLocalText(text), toLocalText(caption),
                          platform::MessageButtons::Ok, platform::MessageIcon::Information);
}

bool SettingsPage::chooseFileFor(QLineEdit* field, const std::string& sourceFolder,
                                 const QString& filter, const std::string& initialFolder) const {
    if (!QFileInfo(fromLocalText(sourceFolder)).isDir()) {
        showInformation(tr("请首先指定 eBook 源目录!"), tr("eBook 源目录错误"));
        return false;
    }
    platform::FileDialogRequest request;
    request.owner = host_.dialogOwner();
    request.filter = toLocalText(filter);
    request.initialFolder = initialFolder;
    const std::optional<std::string> chosen = platform::ui().openFile(request);
    const std::optional<std::string> accepted =
        chosen ? project::CopyIntoFolder(*chosen, sourceFolder) : std::nullopt;
    if (!accepted) return false;
    // A plain setText: if the field is followed, the choice becomes a step like typing.
    field->setText(fromLocalText(*accepted));
    return true;
}

}  // namespace editor
