#pragma once
// File dialog filters: the "text|pattern|text|pattern…" strings of the UI
// hooks, turned into Qt name filters without touching the visible text.

#include "platform/qt/export.h"

#include <QList>
#include <QString>

namespace platform {

struct FileTypeFilter {
    QString text;      // shown in the dialog exactly as given, spacing kept
    QString qtFilter;  // Qt's "text (pattern pattern)" form of the same entry

    friend bool operator==(const FileTypeFilter&, const FileTypeFilter&) = default;
};

// Splits a filter string into its entries. Patterns are separated by ';' and
// trimmed; "*.*" becomes "*" so that it also matches names without a dot. An
// empty text ends the list (as the double zero does in a Windows filter); an
// entry without a pattern is dropped.
QB_PLATFORM_QT_API QList<FileTypeFilter> parseFileFilter(const QString& filter);

}  // namespace platform
