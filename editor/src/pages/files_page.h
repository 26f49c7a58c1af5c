#pragma once
// The Files page: the source folder, its file list and the start page.

#include "base/settings_page.h"
#include "base/source_file_model.h"

#include <QString>

#include <string>

class QLineEdit;
class QTreeView;

namespace editor {

class FilesPage final : public SettingsPage {
    Q_OBJECT

public:
    FilesPage(const char* key, const QString& heading, PageHost& host, QWidget* parent);

    void storeSettings(project::ProjectSettings& settings) const override;

    // The source folder field as it stands.
    std::string sourceFolder() const;

signals:
    // The shell views are rooted at `folder`; empty for the top level of the
    // file system (the source folder does not exist).
    void sourceFolderRooted(const QString& folder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    // Start page first, then the source folder, which is set (and the shell
    // views re-rooted) only when it differs from what the field shows.
    void fillControls(project::TProject& project) override;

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

}  // namespace editor
