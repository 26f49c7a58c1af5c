#include "book_memory.h"

#include <QSettings>

#include <algorithm>

namespace reader {
namespace {

QSettings userSettings() {
    return QSettings(QStringLiteral("morvane software"), QStringLiteral("Quillbind"));
}

}  // namespace

BookMemory::BookMemory(QString bookKey) {
    // Settings keys cannot hold slashes; braces and dashes of a GUID are fine.
    bookKey.replace(QLatin1Char('/'), QLatin1Char('|'))
        .replace(QLatin1Char('\\'), QLatin1Char('|'));
    group_ = QStringLiteral("Lectorin/Books/") + bookKey;
}

std::vector<Bookmark> BookMemory::bookmarks() const {
    QSettings settings = userSettings();
    const int count = settings.beginReadArray(group_ + QStringLiteral("/Bookmarks"));
    std::vector<Bookmark> result;
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        result.push_back(Bookmark{settings.value(QStringLiteral("title")).toString(),
                                  settings.value(QStringLiteral("path")).toString()});
    }
    settings.endArray();
    return result;
}

void BookMemory::addBookmark(const Bookmark& bookmark) {
    std::vector<Bookmark> all = bookmarks();
    const bool known = std::any_of(all.begin(), all.end(),
                                   [&](const Bookmark& b) { return b.path == bookmark.path; });
    if (known) return;
    all.push_back(bookmark);
    storeBookmarks(all);
}

void BookMemory::removeBookmark(const QString& path) {
    std::vector<Bookmark> all = bookmarks();
    std::erase_if(all, [&](const Bookmark& b) { return b.path == path; });
    storeBookmarks(all);
}

void BookMemory::storeBookmarks(const std::vector<Bookmark>& bookmarks) {
    QSettings settings = userSettings();
    settings.remove(group_ + QStringLiteral("/Bookmarks"));
    settings.beginWriteArray(group_ + QStringLiteral("/Bookmarks"),
                             static_cast<int>(bookmarks.size()));
    for (int i = 0; i < static_cast<int>(bookmarks.size()); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("title"), bookmarks[i].title);
        settings.setValue(QStringLiteral("path"), bookmarks[i].path);
    }
    settings.endArray();
}

int BookMemory::textSizeStep() const {
    return userSettings().value(group_ + QStringLiteral("/TextSize"), 0).toInt();
}

void BookMemory::setTextSizeStep(int step) {
    userSettings().setValue(group_ + QStringLiteral("/TextSize"), step);
}

std::optional<ReadingPosition> BookMemory::readingPosition() const {
    const QSettings settings = userSettings();
    const QString path = settings.value(group_ + QStringLiteral("/LastPage")).toString();
    if (path.isEmpty()) return std::nullopt;
    return ReadingPosition{path, settings.value(group_ + QStringLiteral("/LastScroll")).toDouble()};
}

void BookMemory::setReadingPosition(const ReadingPosition& position) {
    QSettings settings = userSettings();
    settings.setValue(group_ + QStringLiteral("/LastPage"), position.path);
    settings.setValue(group_ + QStringLiteral("/LastScroll"), position.scrollY);
}

bool BookMemory::opensAtStartPage() {
    return userSettings().value(QStringLiteral("Lectorin/OpenAtStartPage"), false).toBool();
}

void BookMemory::setOpensAtStartPage(bool atStart) {
    userSettings().setValue(QStringLiteral("Lectorin/OpenAtStartPage"), atStart);
}

}  // namespace reader
