#pragma once
// What the reader remembers of each book in the user's settings: its
// bookmarks and text size, keyed by the book's GUID, and where it was left,
// keyed by the GUID and the book's file together, so two books that share a
// GUID (a copied project) keep their own places.

#include <QString>

#include <optional>
#include <vector>

namespace reader {

struct Bookmark {
    QString title;
    QString path;  // book path, possibly with "#fragment"

    friend bool operator==(const Bookmark&, const Bookmark&) = default;
};

struct ReadingPosition {
    QString path;  // book path, possibly with "#fragment"
    double scrollY = 0;
};

class BookMemory {
public:
    // `guid` is the book's ID as the book gives it (may be empty or no GUID at
    // all), `location` the file it was opened from.
    BookMemory(const QString& guid, const QString& location);

    // The settings key of a book: its GUID when it is one, a hash of the ID
    // when it is something else (a book's ID is the author's text, of any
    // length), and its file when it has none.
    static QString bookKey(const QString& guid, const QString& location);

    std::vector<Bookmark> bookmarks() const;
    // Adds a bookmark unless one for the same path exists.
    void addBookmark(const Bookmark& bookmark);
    void removeBookmark(const QString& path);

    // Text size in zoom steps from the normal size (0).
    int textSizeStep() const;
    void setTextSizeStep(int step);

    std::optional<ReadingPosition> readingPosition() const;
    void setReadingPosition(const ReadingPosition& position);

    // The reader's choice for every book: open at the start page instead of
    // where the book was left.
    static bool opensAtStartPage();
    static void setOpensAtStartPage(bool atStart);
    // The reader's choice for every book: its pages drawn light on dark.
    static bool darkPages();
    static void setDarkPages(bool dark);

private:
    void storeBookmarks(const std::vector<Bookmark>& bookmarks);

    QString group_;     // bookmarks and text size
    QString position_;  // where the book was left
};

}  // namespace reader
