#pragma once
// Where the reader's pages come from: a package (book file or self-executing
// book) or, for a project preview, the project's source folder. Paths are
// book paths in the reader's form: '/'-separated from the book's root
// ("/sub/intro.htm"); names are matched ignoring letter case, as the package
// directory does.

#include "reader_settings.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace reader {

struct BookNode {
    QString name;
    bool folder = false;
    std::vector<BookNode> children;
};

class BookSource {
public:
    BookSource(QString location, BookNode root, ConfigPairs config, std::string documentXml);
    virtual ~BookSource() = default;
    BookSource(const BookSource&) = delete;
    BookSource& operator=(const BookSource&) = delete;

    // The file the book was opened from, for titles and messages.
    const QString& location() const { return location_; }
    const BookNode& root() const { return root_; }
    const ConfigPairs& config() const { return config_; }
    // The project document stored with the book (its table of contents).
    virtual const std::string& documentXml() const { return documentXml_; }

    // The file node at `bookPath`, or null.
    const BookNode* findFile(const QString& bookPath) const;
    // The path of `bookPath` spelled as the book spells it (case may differ).
    std::optional<QString> canonicalPath(const QString& bookPath) const;
    // Every file's book path, in directory order.
    std::vector<QString> allFiles() const;

    // A file's bytes, or nullopt when the book lacks it or it cannot be read.
    // Safe to call from several threads at once.
    virtual std::optional<QByteArray> readFile(const QString& bookPath) const = 0;
    // A file's size in bytes, known without reading it, so that a page too
    // large to parse is never read; nullopt when the source cannot tell
    // cheaply (such pages are bounded when they are parsed).
    virtual std::optional<std::uint64_t> fileSize(const QString& bookPath) const;

private:
    const BookNode* locateFile(const QString& bookPath, QString* spelled) const;

    QString location_;
    BookNode root_;
    ConfigPairs config_;
    std::string documentXml_;
};

// The pages of a project's source folder, for previews. Only regular files
// that are inside the folder, also after following links, are served, each
// no larger than a package may hold.
class FolderBookSource final : public BookSource {
public:
    FolderBookSource(const QString& folder, ConfigPairs config, std::string documentXml);
    std::optional<QByteArray> readFile(const QString& bookPath) const override;
    std::optional<std::uint64_t> fileSize(const QString& bookPath) const override;

private:
    // The file `bookPath` leads to, when it is a regular file inside the folder.
    std::optional<QFileInfo> servedFile(const QString& bookPath) const;

    QString folder_;
    QString realFolder_;  // with every link resolved
};

}  // namespace reader
