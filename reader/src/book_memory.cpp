#include "book_memory.h"

#include "platform/guid.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace reader {
namespace {

// QSettings cannot be copied, so this relies on the returned object being built directly in the
// caller. Changes are written out at the latest when that object is destroyed.
QSettings userSettings() {
    return QSettings(QStringLiteral("morvane software"), QStringLiteral("Quillbind"));
}

QString sha1Of(const QString& text) {
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// The keys of a place: the page and how far down it was read.
const QString kLastPage = QStringLiteral("/LastPage");
const QString kLastScroll = QStringLiteral("/LastScroll");

}  // namespace

// A valid GUID is used as it is. Another non-empty id is hashed, since it may hold characters a
// key cannot. With no id, the location itself becomes the key: "/books/a" turns into "|books|a".
QString BookMemory::bookKey(const QString& guid, const QString& location) {
    if (platform::parseGuid(guid.toStdString())) return guid;
    if (!guid.isEmpty()) return QStringLiteral("id-") + sha1Of(guid);
    // Settings keys cannot hold slashes.
    QString key = location;
    return key.replace(QLatin1Char('/'), QLatin1Char('|'))
        .replace(QLatin1Char('\\'), QLatin1Char('|'));
}

// Two copies of a book with the same GUID share bookmarks and text size, but each keeps its own
// place because the absolute path goes into the hash. Moving the file therefore starts a new
// place.
BookMemory::BookMemory(const QString& guid, const QString& location)
    : group_(QStringLiteral("Lectorin/Books/") + bookKey(guid, location)),
      position_(QStringLiteral("Lectorin/Places/") +
                sha1Of(bookKey(guid, location) + QLatin1Char('\n') +
                       QFileInfo(location).absoluteFilePath())) {}

std::vector<Bookmark> BookMemory::bookmarks() const {
    QSettings settings = userSettings();
    // The count is 0 when nothing was stored, which gives an empty list.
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
    // The path alone identifies a bookmark. Adding a known page again keeps the old entry along
    // with its title.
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
    // The old array goes first, since writing a shorter one would leave its surplus entries
    // behind: after going from three bookmarks to two, the third would stay in the settings.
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
    // A place kept for the GUID alone is still found, until the book's own
    // place is kept.
    for (const QString& prefix : {position_, group_}) {
        // An empty path counts as no place, so the search moves on to the older key. A missing
        // scroll value reads as 0, the top of the page.
        const QString path = settings.value(prefix + kLastPage).toString();
        if (!path.isEmpty())
            return ReadingPosition{path, settings.value(prefix + kLastScroll).toDouble()};
    }
    return std::nullopt;
}

void BookMemory::setReadingPosition(const ReadingPosition& position) {
    QSettings settings = userSettings();
    settings.setValue(position_ + kLastPage, position.path);
    settings.setValue(position_ + kLastScroll, position.scrollY);
    // Once the book has its own place, the one under the shared key is dropped. Another copy with
    // the same GUID can then no longer fall back on it.
    settings.remove(group_ + kLastPage);
    settings.remove(group_ + kLastScroll);
}

bool BookMemory::opensAtStartPage() {
    return userSettings().value(QStringLiteral("Lectorin/OpenAtStartPage"), false).toBool();
}

void BookMemory::setOpensAtStartPage(bool atStart) {
    userSettings().setValue(QStringLiteral("Lectorin/OpenAtStartPage"), atStart);
}

bool BookMemory::darkPages() {
    return userSettings().value(QStringLiteral("Lectorin/DarkPages"), false).toBool();
}

void BookMemory::setDarkPages(bool dark) {
    userSettings().setValue(QStringLiteral("Lectorin/DarkPages"), dark);
}

}  // namespace reader
