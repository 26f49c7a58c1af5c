/*
 * Splits a filter such as "Text|*.txt;*.*" at the bars into pairs of text and patterns; this one
 * gives the text "Text" and the Qt filter "Text (*.txt *)". A last part without a partner is
 * ignored.
 */
#include "platform/qt/file_filter.h"

#include <QStringList>

namespace platform {

namespace {

QStringList qtPatterns(const QString& patterns) {
    QStringList result;
    for (const QString& part : patterns.split(QLatin1Char(';'))) {
        const QString pattern = part.trimmed();
        // In Qt "*.*" would miss names without a dot.
        if (pattern == QLatin1String("*.*"))
            result << QStringLiteral("*");
        else if (!pattern.isEmpty())
            result << pattern;
    }
    return result;
}

}  // namespace

QList<FileTypeFilter> parseFileFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QList<FileTypeFilter> entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& text = parts[i];
        // An empty text ends the list.
        if (text.isEmpty()) break;
        const QStringList patterns = qtPatterns(parts[i + 1]);
        if (patterns.isEmpty()) continue;
        entries.append({text, text + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                                  QLatin1Char(')')});
    }
    return entries;
}

}  // namespace platform
