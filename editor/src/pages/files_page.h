#pragma once
// The Files page: the source folder, its file list and the start page.

#include "base/settings_page.h"

#include <QFileSystemModel>
#include <QString>

#include <string>

class QLineEdit;
class QTreeView;

namespace editor {

// The source list's model: its drags carry a mark of their origin, so the
// start-page field takes drops from the list and from nowhere else. Its
// columns speak the editor's language, whatever the system's: the headings,
// the kind of a file by its extension, sizes and whole dates.
class SourceFileModel final : public QFileSystemModel {
    Q_OBJECT

public:
    using QFileSystemModel::QFileSystemModel;
    static const QString kOriginFormat;

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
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

}  // namespace editor
