#pragma once
// SourceFileModel: the model of the editor's views of the source folder (the
// Files page's list, the table page's source view). Its drags carry a mark
// of their origin, so the fields and the table that take files take them
// from these views and from nowhere else. Its columns speak the editor's
// language, whatever the system's: the headings, the kind of a file by its
// extension, sizes and whole dates.

#include <QFileSystemModel>
#include <QString>

namespace editor {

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

}  // namespace editor
