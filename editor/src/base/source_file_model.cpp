/*
 * Adapts Qt's file system model for the editor's views. Headings and the display text of the size,
 * kind and date columns are made here, while names, other roles and unknown columns go to the base
 * class. Drags keep the base class's data and gain one extra format as a mark.
 */
#include "base/source_file_model.h"

#include <QDateTime>
#include <QLocale>
#include <QMimeData>

namespace editor {

const QString SourceFileModel::kOriginFormat =
    QStringLiteral("application/x-quillbind-source-list");

namespace {

// The columns of QFileSystemModel.
enum Column { kName, kSize, kKind, kModified };

}  // namespace

QVariant SourceFileModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QFileSystemModel::headerData(section, orientation, role);
    switch (section) {
    case kName: return tr("名称");
    case kSize: return tr("大小");
    case kKind: return tr("类型");
    case kModified: return tr("修改日期");
    default: return QFileSystemModel::headerData(section, orientation, role);
    }
}

QVariant SourceFileModel::data(const QModelIndex& index, int role) const {
    // Icons, alignment and the like are other roles, so they stay as Qt supplies them.
    if (role != Qt::DisplayRole || index.column() == kName)
        return QFileSystemModel::data(index, role);
    const QFileInfo file = fileInfo(index);
    switch (index.column()) {
    case kSize: {
        if (file.isDir()) return QString();
        const qint64 bytes = file.size();
        if (bytes < 1024) return tr("%1 字节").arg(bytes);
        double size = bytes / 1024.0;
        QLatin1String unit("KB");
        // 1536 bytes give "1.5 KB"; 1048576 bytes reach 1024 KB and become "1.0 MB". GB is the
        // last unit, so 2048 GB stays "2048.0 GB".
        for (const QLatin1String larger : {QLatin1String("MB"), QLatin1String("GB")}) {
            if (size < 1024) break;
            size /= 1024;
            unit = larger;
        }
        return QStringLiteral("%1 %2").arg(QLocale::c().toString(size, 'f', 1), unit);
    }
    case kKind:
        if (file.isDir()) return tr("文件夹");
        if (file.suffix().isEmpty()) return tr("文件");
        return tr("%1 文件").arg(file.suffix().toUpper());
    case kModified: return file.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    default: return QFileSystemModel::data(index, role);
    }
}

QStringList SourceFileModel::mimeTypes() const {
    return QFileSystemModel::mimeTypes() << kOriginFormat;
}

QMimeData* SourceFileModel::mimeData(const QModelIndexList& indexes) const {
    QMimeData* data = QFileSystemModel::mimeData(indexes);
    // The format's presence is the mark; it carries no data.
    if (data) data->setData(kOriginFormat, {});
    return data;
}

}  // namespace editor
