#pragma once
// SettingsPage: one page of the main window's content area. Every page edits
// one group of the open project's settings and has one transfer routine in
// each direction: fill (project to controls) and store (controls to project).
// A page reports every edit of its controls through `edited`, which the main
// window turns into its Modified flag.

#include "platform/com.h"

#include <QString>
#include <QWidget>

#include <string>

class QLineEdit;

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
    // True while the start-up splash window is on screen: the source-folder
    // message is held back then.
    virtual bool splashOnScreen() const = 0;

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

    // Project to controls. Controls are set through their normal setters, so
    // `edited` fires; the window clears Modified after a whole fill.
    virtual void fill(project::TProject& project) = 0;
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

signals:
    // A field, check box, radio button or list of the page changed.
    void edited();

protected:
    // The picture field of a page browses as the page does.
    friend class PictureField;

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
    const char* key_;
    QString heading_;
    PageHost& host_;
};

}  // namespace editor
