#pragma once
// The pages that describe the book itself: project details, compiler
// options, files, fonts, icon and splash screen.

#include "page_bindings.h"
#include "settings_page.h"

#include <QFileSystemModel>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace editor {

class PreviewPicture;
class UpDown;

// The project details as the page shows them, saved or not.
struct BookDetails {
    QString title;
    QString id;
    QString author;
    QString homepage;
    QString email;
    QString copyright;
    QString comments;
};

class ProjectDetailsPage final : public SettingsPage {
    Q_OBJECT

public:
    ProjectDetailsPage(const char* key, const QString& heading, PageHost& host, QWidget* parent);

    // A project without a book ID gets a new one before it is shown.
    void fill(project::TProject& project) override;
    void storeSettings(project::ProjectSettings& settings) const override;

    BookDetails details() const;

private:
    void askForNewId();
    void copyId();

    PageBindings bindings_{*this};
    QLineEdit* id_;
    QLineEdit* title_;
    QLineEdit* author_;
    QLineEdit* homepage_;
    QLineEdit* email_;
    QLineEdit* copyright_;
    QPlainTextEdit* comments_;
};

class CompilerOptionsPage final : public SettingsPage {
    Q_OBJECT

public:
    CompilerOptionsPage(const char* key, const QString& heading, PageHost& host, QWidget* parent);

    void fill(project::TProject& project) override;
    void storeSettings(project::ProjectSettings& settings) const override;

private:
    void browseTargetFolder();

    PageBindings bindings_{*this};
    QLineEdit* targetFolder_;
};

// The source list's model: its drags carry a mark of their origin, so the
// start-page field takes drops from the list and from nowhere else.
class SourceFileModel final : public QFileSystemModel {
public:
    using QFileSystemModel::QFileSystemModel;
    static const QString kOriginFormat;

    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
};

class FilesPage final : public SettingsPage {
    Q_OBJECT

public:
    FilesPage(const char* key, const QString& heading, PageHost& host, QWidget* parent);

    // Start page first, then the source folder, which is set (and the shell
    // views re-rooted) only when it differs from what the field shows.
    void fill(project::TProject& project) override;
    void storeSettings(project::ProjectSettings& settings) const override;

    // The source folder field as it stands.
    std::string sourceFolder() const;

signals:
    // The shell views are rooted at `folder`; empty for the top level of the
    // file system (the source folder does not exist).
    void sourceFolderRooted(const QString& folder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshSourceFolder();
    void browseSourceFolder();
    void browseStartPage();
    void openListItem(const QModelIndex& index);
    void upOneLevel();

    QLineEdit* sourceFolder_;
    QLineEdit* startPage_;
    SourceFileModel* model_;
    QTreeView* list_;
};

// The fonts the reader uses are the ones the book's own stylesheets bring, so
// the list and its buttons stay disabled; nothing is filled or stored.
class FontsPage final : public SettingsPage {
    Q_OBJECT

public:
    FontsPage(const char* key, const QString& heading, PageHost& host, QWidget* parent);

    void fill(project::TProject&) override {}
    void storeSettings(project::ProjectSettings&) const override {}
};

class IconPage final : public SettingsPage {
    Q_OBJECT

public:
    IconPage(const char* key, const QString& heading, PageHost& host, QWidget* parent);

    void fill(project::TProject& project) override;
    void storeSettings(project::ProjectSettings& settings) const override;

private:
    void enableGroup();
    void browse();

    PageBindings bindings_{*this};
    QCheckBox* customize_;
    QLineEdit* icon_;
    QPushButton* browse_;
    PreviewPicture* preview_;
};

class SplashPage final : public SettingsPage {
    Q_OBJECT

public:
    SplashPage(const char* key, const QString& heading, PageHost& host, QWidget* parent);

    // The delay shows its up-down position; the delay text is stored as it
    // stands.
    void fill(project::TProject& project) override;
    void storeSettings(project::ProjectSettings& settings) const override;

private:
    void enableGroup();
    void browse();

    PageBindings bindings_{*this};
    QCheckBox* enable_;
    QLineEdit* image_;
    QLineEdit* delay_;
    UpDown* upDown_;
    QLabel* delayCaption_;
    QCheckBox* closeByMouse_;
    QCheckBox* closeByKey_;
    QPushButton* browse_;
    PreviewPicture* preview_;
};

}  // namespace editor
