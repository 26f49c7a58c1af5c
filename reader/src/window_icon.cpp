/*
 * Fetches an icon out of an executable: the file is mapped, icon resource 1 is found in it, the
 * bare image is wrapped as an ICO file, and Qt decodes that. A step that fails ends the work with
 * a null icon.
 */
#include "window_icon.h"

#include "platform/icon_file.h"
#include "platform/pe_resources.h"

#include <QFile>
#include <QPixmap>

#include <optional>
#include <string>
#include <string_view>

namespace reader {

QIcon iconOfExecutable(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0) return {};
    // Mapped, not read: a self-executing book may be large.
    const uchar* bytes = file.map(0, file.size());
    if (!bytes) return {};
    // This view points into the mapping, which lasts only as long as `file` stays open, so `file`
    // has to outlive the search. The image found is a string of its own.
    const std::string_view executable(reinterpret_cast<const char*>(bytes),
                                      static_cast<std::size_t>(file.size()));
    const platform::Expected<std::string> image =
        platform::findPeResource(executable, platform::kResourceTypeIcon, 1);
    if (!image) return {};
    const std::optional<std::string> ico = platform::iconFileOfImage(*image);
    QPixmap picture;
    if (!ico || !picture.loadFromData(reinterpret_cast<const uchar*>(ico->data()),
                                      static_cast<uint>(ico->size()), "ICO"))
        return {};
    return QIcon(picture);
}

}  // namespace reader
