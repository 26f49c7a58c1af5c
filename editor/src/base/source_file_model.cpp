#include "base/source_file_model.h"

#include <QMimeData>

namespace editor {

const QString SourceFileModel::kOriginFormat =
    QStringLiteral("application/x-quillbind-source-list");

QStringList SourceFileModel::mimeTypes() const {
    return QFileSystemModel::mimeTypes() << kOriginFormat;
}

QMimeData* SourceFileModel::mimeData(const QModelIndexList& indexes) const {
    QMimeData* data = QFileSystemModel::mimeData(indexes);
    if (data) data->setData(kOriginFormat, {});
    return data;
}

}  // namespace editor
