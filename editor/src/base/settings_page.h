#pragma once
// SettingsPage: one page of the main window's content area. Every page edits
// one group of the open project's settings and has one transfer routine in
// each direction: fill (project to controls) and store (controls to project).
// Every edit of a page is one step of the open project's undo history: the
// controls a page follows record their changes themselves (typing into one
// field is one step); the table page's model records its own. A fill records
// nothing.

#include "platform/com.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QUndoCommand;
class QUndoStack;

namespace project {
class TProject;
struct ProjectSettings;
}  // namespace project

namespace editor {

// What a page may ask of the window that shows it. The main window implements
// it; page tests use a small fake.
class PageHost {
public:
    // The window that owns the page's message boxes and file dialogs.
    virtual platform::WindowHandle dialogOwner() const = 0;
    // The source folder as the Files page's field holds it (as typed).
    virtual std::string sourceFolder() const = 0;
    // The start page as the Files page's field holds it.
    virtual std::string startPage() const = 0;
    // True while the start-up splash window is on screen: the source-folder
    // message is held back then.
    virtual bool splashOnScreen() const = 0;
    // The undo history of the open project: one for every page, cleared when
    // another project becomes current.
    virtual QUndoStack& history() = 0;

protected:
    ~PageHost() = default;
};

class SettingsPage : public QWidget {
    Q_OBJECT

public:
    // `key` is the page key ("Project Details", "TOC", ...) by which the main
    // window and the task list choose the page; `heading` is shown above it.
    SettingsPage(const char* key, const QString& heading, PageHost& host,
                 QWidget* parent = nullptr);

    const char* key() const { return key_; }
    const QString& heading() const { return heading_; }

    // Project to controls, through the controls' normal setters; no step of
    // the history is recorded.
    void fill(project::TProject& project);
    // Controls to project: the page's settings, and whatever else of the
    // project the page edits.
    virtual void store(project::TProject& project);
    // Controls to settings only, as they stand (unsaved edits included): the
    // page's part of a draft of the settings.
    virtual void storeSettings(project::ProjectSettings& settings) const = 0;
    // Ends an edit still open in one of the page's controls (a caption being
    // typed in place) as Enter would, so that what is stored is what the
    // author sees. Pages whose controls report every keystroke have none.
    virtual void commitOpenEdit() {}
    // Whether such an edit is open: it is a change to save.
    virtual bool hasOpenEdit() const { return false; }

signals:
    // A step of the page was recorded.
    void edited();

protected:
    // The page's part of fill.
    virtual void fillControls(project::TProject& project) = 0;

    // Each change of a followed control is a step of the history; undo and
    // redo set the control back, as though the author did. A text field's
    // typing merges into one step until another step comes between; a choice
    // of radio buttons is one control whose value is the checked button.
    // `replayed` runs after undo or redo set the field.
    void follow(QLineEdit* field, std::function<void()> replayed = {});
    void follow(QPlainTextEdit* field);
    void follow(QAbstractButton* box);
    void follow(std::vector<QAbstractButton*> choice);
    void follow(QComboBox* list);
    // The undo and redo keys in `field` undo the author's steps, not the
    // field's own typing (followed text fields have it already).
    static void leaveUndoKeysToHistory(QWidget* field);

    // The picture field of a page browses as the page does; the bindings
    // follow the controls they bind.
    friend class PictureField;
    friend class PageBindings;

    PageHost& host() const { return host_; }

    // A message box with OK and the information icon, owned by the window.
    void showInformation(const QString& text, const QString& caption) const;
    // Chooses a file for the book into `field`. The file must lie in
    // `sourceFolder`: the open-file dialog with `filter` starts in
    // `initialFolder` (the dialog's own choice when empty), then a file
    // outside the folder is copied in when the author agrees, and its path
    // inside the folder goes into the field. False, the field unchanged, when
    // the folder does not exist (the author is told), the dialog is cancelled
    // or the file is not brought in.
    bool chooseFileFor(QLineEdit* field, const std::string& sourceFolder, const QString& filter,
                       const std::string& initialFolder) const;

private:
    friend class ControlEdit;
    struct FollowedControl {
        std::function<QVariant()> read;
        std::function<void(const QVariant&)> write;
        bool mergesTyping;
        QVariant last;  // the value before the change now signalled
        std::function<void()> replayed;
    };

    void addFollowed(std::function<QVariant()> read, std::function<void(const QVariant&)> write,
                     bool mergesTyping);
    // Records `command`, whose change is already made, as the author's next
    // step.
    void record(QUndoCommand* command);
    void controlChanged(std::size_t control);
    // Undo and redo: the control shows `value`, recording nothing.
    void setFollowed(std::size_t control, const QVariant& value);

    std::vector<std::unique_ptr<FollowedControl>> followed_;
    bool quiet_ = false;  // filling, undoing or redoing
    const char* key_;
    QString heading_;
    PageHost& host_;
};

}  // namespace editor
