/*
 * Holds a book as a tree of named nodes and answers lookups by book path, with names compared
 * ignoring case. A folder source scans its directory once, in its constructor, and later requests
 * go through that tree first: the path is respelled as the scan found it, joined to the folder,
 * and passed to the platform check before the disk is touched. A file added after the scan is
 * therefore not found, while sizes and bytes come from the disk at the time of the call.
 */
#include "book_source.h"

#include "package/zpk_format.h"
#include "platform/qt/offline_web.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace reader {
namespace {

// `wantFolder` keeps a file and a folder of the same name apart. Where two names differ only in
// case, the first child in the list wins.
const BookNode* childNamed(const BookNode& folder, const QString& name, bool wantFolder) {
    for (const BookNode& child : folder.children)
        if (child.folder == wantFolder && child.name.compare(name, Qt::CaseInsensitive) == 0)
            return &child;
    return nullptr;
}

void collectFiles(const BookNode& folder, const QString& prefix, std::vector<QString>& out) {
    for (const BookNode& child : folder.children) {
        const QString path = prefix + QLatin1Char('/') + child.name;
        if (child.folder)
            collectFiles(child, path, out);
        else
            out.push_back(path);
    }
}

BookNode scanFolder(const QString& path, const QString& name) {
    BookNode node{name, true, {}};
    const QDir dir(path);
    const auto files = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) node.children.push_back(BookNode{file, false, {}});
    // A linked folder is left out, as a compilation leaves it out: a link
    // back up the tree would otherwise be walked again at every level.
    const auto folders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                           QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& folder : folders)
        if (!folder.isSymLink())
            node.children.push_back(scanFolder(folder.filePath(), folder.fileName()));
    return node;
}

}  // namespace

BookSource::BookSource(QString location, BookNode root, ConfigPairs config, std::string documentXml)
    : location_(std::move(location)),
      root_(std::move(root)),
      config_(std::move(config)),
      documentXml_(std::move(documentXml)) {}

std::optional<QString> BookSource::canonicalPath(const QString& bookPath) const {
    QString spelled;
    if (!locateFile(bookPath, &spelled)) return std::nullopt;
    return spelled;
}

const BookNode* BookSource::findFile(const QString& bookPath) const {
    return locateFile(bookPath, nullptr);
}

// Each part but the last must name a folder and the last a file: "/sub/intro.htm" looks for the
// folder "sub", then the file "intro.htm", and "/sub" alone gives null. Empty parts are skipped,
// so doubled slashes do no harm. When a later part fails, `spelled` already holds the earlier
// ones, so use it only with a non-null result.
const BookNode* BookSource::locateFile(const QString& bookPath, QString* spelled) const {
    const QStringList parts = bookPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) return nullptr;
    const BookNode* node = &root_;
    for (qsizetype i = 0; node && i < parts.size(); ++i) {
        node = childNamed(*node, parts[i], i + 1 < parts.size());
        if (node && spelled) *spelled += QLatin1Char('/') + node->name;
    }
    return node;
}

std::vector<QString> BookSource::allFiles() const {
    std::vector<QString> files;
    // The empty prefix makes a top-level file come out as "/name", the same form canonicalPath()
    // gives.
    collectFiles(root_, QString(), files);
    return files;
}

FolderBookSource::FolderBookSource(const QString& folder, ConfigPairs config,
                                   std::string documentXml)
    : BookSource(folder, scanFolder(folder, QString()), std::move(config), std::move(documentXml)),
      folder_(folder),
      realFolder_(QFileInfo(folder).canonicalFilePath()) {}

std::optional<std::uint64_t> BookSource::fileSize(const QString&) const { return std::nullopt; }

std::optional<QFileInfo> FolderBookSource::servedFile(const QString& bookPath) const {
    // Going through the scanned tree keeps the name inside the folder; what
    // it resolves to (through links, as it is now) must be inside too.
    const std::optional<QString> spelled = canonicalPath(bookPath);
    if (!spelled) return std::nullopt;
    // The respelled path starts with '/', so plain joining works: "/work/book" and
    // "/sub/intro.htm" make "/work/book/sub/intro.htm". The book's own spelling is needed where
    // the file system tells upper from lower case.
    return platform::regularFileInsideFolder(realFolder_, folder_ + *spelled);
}

std::optional<std::uint64_t> FolderBookSource::fileSize(const QString& bookPath) const {
    const std::optional<QFileInfo> target = servedFile(bookPath);
    if (!target) return std::nullopt;
    return static_cast<std::uint64_t>(target->size());
}

std::optional<QByteArray> FolderBookSource::readFile(const QString& bookPath) const {
    const std::optional<QFileInfo> target = servedFile(bookPath);
    if (!target) return std::nullopt;
    // The size limit applies to reading; fileSize() reports a larger file's real size.
    return platform::readFileInsideFolder(realFolder_, target->filePath(),
                                          package::kZpkMaxFileSize);
}

}  // namespace reader
