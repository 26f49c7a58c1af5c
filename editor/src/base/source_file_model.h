#pragma once
// SourceFileModel: the model of the editor's views of the source folder (the
// Files page's list, the table page's source view). Its drags carry a mark
// of their origin, so the fields and the table that take files take them
// from these views and from nowhere else.

#include <QFileSystemModel>
#include <QString>

namespace editor {

class SourceFileModel final : public QFileSystemModel {
public:
    using QFileSystemModel::QFileSystemModel;
    static const QString kOriginFormat;

    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
};

}  // namespace editor
