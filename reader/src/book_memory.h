#pragma once
// What the reader remembers of each book in the user's settings, keyed by the
// book's GUID: its bookmarks, its text size and where it was left.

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
    // `bookKey` names the book: its GUID, or its file when it has none.
    explicit BookMemory(QString bookKey);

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

private:
    void storeBookmarks(const std::vector<Bookmark>& bookmarks);

    QString group_;
};

}  // namespace reader
