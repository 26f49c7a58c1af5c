#include "book_opener.h"

#include "package_book_source.h"

#include "engine/reader_config.h"
#include "package/zpk_reader.h"
#include "platform/file_io.h"
#include "platform/ui.h"
#include "platform/qt/local_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using package::ZpkFileKind;
using package::ZpkReader;

namespace reader {
namespace {

OpenedBook failure(QString error) { return OpenedBook{nullptr, std::move(error), {}}; }

void tell(const QString& text) {
    platform::showMessage(nullptr, platform::toLocalText(text), "Lectorin",
                          platform::MessageButtons::Ok, platform::MessageIcon::Error);
}

OpenedBook askForBook() {
    platform::FileDialogRequest request;
    request.title = "Open eBook";
    request.filter = "eBooks (*.ebk, *.exe)|*.ebk;*.exe|All Files (*.*)|*.*";
    while (const std::optional<std::string> chosen = platform::ui().openFile(request)) {
        OpenedBook opened = openNamedFile(platform::fromLocalText(*chosen));
        if (opened.book)
            return opened;
        tell(opened.error);
    }
    return {};
}

}  // namespace

OpenedBook openBookFile(const QString& path) {
    auto package = std::make_unique<ZpkReader>();
    if (!package->open(QFile::encodeName(path).toStdString()))
        return failure(QStringLiteral("Cannot open the book %1: %2")
                           .arg(QDir::toNativeSeparators(path),
                                platform::fromLocalText(package->failure().message)));
    return OpenedBook{std::make_unique<PackageBookSource>(path, std::move(package)), {}, {}};
}

OpenedBook openProjectPreview(const QString& path) {
    const std::string projectFile = QFile::encodeName(path).toStdString();
    const engine::ReaderConfigResult result = engine::computeReaderConfiguration(projectFile);
    if (result.status == engine::ReaderConfigStatus::ProjectNotLoaded)
        return failure(QStringLiteral("Cannot read the project file %1.")
                           .arg(QDir::toNativeSeparators(path)));
    const QString folder = platform::fromLocalText(result.sourceFolder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return failure(QStringLiteral("The source folder \"%1\" of the project %2 does not exist.")
                           .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(path)));
    OpenedBook opened;
    // The project document holds the table of contents, as a book's does.
    opened.book = std::make_unique<FolderBookSource>(
        folder, ConfigPairs(result.entries.begin(), result.entries.end()),
        platform::readFileBytes(projectFile).value_or(std::string()));
    // A compilation would stop here; the preview still shows what it can.
    if (result.status == engine::ReaderConfigStatus::PlacementFailed)
        opened.warning = platform::fromLocalText(result.message);
    return opened;
}

OpenedBook openNamedFile(const QString& path) {
    if (QFileInfo(path).suffix().compare(QLatin1String("qbj"), Qt::CaseInsensitive) == 0)
        return openProjectPreview(path);
    return openBookFile(path);
}

OpenedBook chooseBook(const QString& ownExecutable, const QString& namedFile, bool interactive) {
    if (carriesBook(ownExecutable)) {
        OpenedBook own = openBookFile(ownExecutable);
        if (own.book)
            return own;
        own.error = QStringLiteral("This self-executing book is damaged and cannot be shown.\n%1")
                        .arg(own.error);
        if (!interactive)
            return own;
        tell(own.error);
    } else if (!namedFile.isEmpty()) {
        OpenedBook named = openNamedFile(namedFile);
        if (named.book || !interactive)
            return named;
        tell(named.error);
    } else if (!interactive) {
        return failure(QStringLiteral("No book to open."));
    }
    return askForBook();
}

bool carriesBook(const QString& executablePath) {
    return ZpkReader::probe(QFile::encodeName(executablePath).toStdString())
        == ZpkFileKind::selfExecutingBook;
}

}  // namespace reader
