#include "book_opener.h"

#include "package_book_source.h"

#include "engine/reader_config.h"
#include "package/zpk_reader.h"
#include "platform/file_io.h"
#include "platform/qt/local_text.h"
#include "platform/ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <elf.h>
#include <cstring>

using package::ZpkError;
using package::ZpkFailure;
using package::ZpkFileKind;
using package::ZpkReader;

namespace reader {
namespace {

// The context of the opener's sentences in the translations.
struct BookOpener {
    Q_DECLARE_TR_FUNCTIONS(reader::BookOpener)
};

// Leaves `book` null and `warning` empty. `details` may stay empty when the sentence already says
// everything.
OpenedBook failure(QString error, QString details = {}) {
    return OpenedBook{nullptr, std::move(error), std::move(details), {}};
}

// Where the program image of an ELF file ends: its section headers come last.
std::optional<qint64> elfImageEnd(QFile& file) {
    // Reads from the current position, so the file must be freshly opened. A file too short for
    // the header, or one that is not 64-bit ELF, gives nullopt.
    Elf64_Ehdr header{};
    if (file.read(reinterpret_cast<char*>(&header), sizeof header) != sizeof header ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        return std::nullopt;
    // The offset of the section header table plus its size: a table at 14000 with 30 entries of 64
    // bytes ends the image at 15920. Widening before the multiplication keeps the sum in 64 bits.
    return static_cast<qint64>(header.e_shoff) +
           static_cast<qint64>(header.e_shnum) * header.e_shentsize;
}

// Asks again after each file that fails to open, so the loop ends with a book or with the dialog
// cancelled.
OpenedBook askForBook() {
    platform::FileDialogRequest request;
    request.title = platform::toLocalText(BookOpener::tr("Open eBook"));
    // The filter alternates label and patterns, separated by "|", and patterns within one entry
    // are separated by ";". The labels are translated; the patterns must not be.
    request.filter = platform::toLocalText(
        BookOpener::tr("eBooks (*.ebk, *.exe)") + QStringLiteral("|*.ebk;*.exe|") +
        BookOpener::tr("All Files (*.*)") + QStringLiteral("|*.*"));
    while (const std::optional<std::string> chosen = platform::ui().openFile(request)) {
        // Goes through openNamedFile, so a project picked under "All Files" opens as a preview.
        OpenedBook opened = openNamedFile(platform::fromLocalText(*chosen));
        if (opened.book) return opened;
        tellFailure(opened);
    }
    // Cancelled: no book and an empty error, which callers can tell from a failure.
    return {};
}

}  // namespace

OpenedBook openBookFile(const QString& path) {
    auto package = std::make_unique<ZpkReader>();
    if (!package->open(QFile::encodeName(path).toStdString())) {
        const ZpkFailure& why = package->failure();
        const QString shown = QDir::toNativeSeparators(path);
        const QString details =
            QStringLiteral("%1: %2").arg(shown, platform::fromLocalText(why.reason));
        if (why.code == ZpkError::cannotOpen)
            return failure(BookOpener::tr("The book %1 cannot be opened.").arg(shown), details);
        if (why.code == ZpkError::notAPackage)
            return failure(BookOpener::tr("The file %1 is not a book.").arg(shown), details);
        return failure(BookOpener::tr("This book file is damaged or incomplete."), details);
    }
    return OpenedBook{std::make_unique<PackageBookSource>(path, std::move(package)), {}, {}, {}};
}

// Fails only when the project cannot be loaded or its source folder is missing; a placement
// failure still yields a book, with the message as its warning.
OpenedBook openProjectPreview(const QString& path) {
    const std::string projectFile = QFile::encodeName(path).toStdString();
    const engine::ReaderConfigResult result = engine::computeReaderConfiguration(projectFile);
    if (result.status == engine::ReaderConfigStatus::ProjectNotLoaded)
        return failure(
            BookOpener::tr("Cannot read the project file %1.").arg(QDir::toNativeSeparators(path)));
    const QString folder = platform::fromLocalText(result.sourceFolder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return failure(BookOpener::tr("The source folder \"%1\" of the project %2 does not exist.")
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
    // Compared without regard to case, so "Manual.QBJ" is a project too. Every other suffix, or
    // none, is left to openBookFile, which judges the file by its content.
    if (QFileInfo(path).suffix().compare(QLatin1String("qbj"), Qt::CaseInsensitive) == 0)
        return openProjectPreview(path);
    return openBookFile(path);
}

OpenedBook chooseBook(const QString& ownExecutable, const QString& namedFile, bool interactive) {
    // A book carried by the executable takes precedence over `namedFile`, which is not looked at
    // even when that own book fails to open.
    if (carriesBook(ownExecutable)) {
        OpenedBook own = openBookFile(ownExecutable);
        if (own.book) return own;
        // Replaces the sentence, which would name the executable's path, but keeps the technical
        // details.
        own.error = BookOpener::tr("This book is damaged or incomplete and cannot be shown.");
        if (!interactive) return own;
        tellFailure(own);
    } else if (carriesCutBook(ownExecutable)) {
        // Asking for another book would only puzzle the reader of this one.
        OpenedBook cut = failure(
            BookOpener::tr("This book is incomplete: it was not copied or downloaded in full."),
            BookOpener::tr("%1 has data after its program but no book trailer at its end.")
                .arg(QDir::toNativeSeparators(ownExecutable)));
        if (interactive) tellFailure(cut);
        return cut;
    } else if (!namedFile.isEmpty()) {
        OpenedBook named = openNamedFile(namedFile);
        if (named.book || !interactive) return named;
        tellFailure(named);
    } else if (!interactive) {
        return failure(BookOpener::tr("No book to open."));
    }
    // Reached only when interactive: nothing was named, or the failure has just been told.
    return askForBook();
}

bool carriesBook(const QString& executablePath) {
    return ZpkReader::probe(QFile::encodeName(executablePath).toStdString()) ==
           ZpkFileKind::selfExecutingBook;
}

bool carriesCutBook(const QString& executablePath) {
    QFile file(executablePath);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const std::optional<qint64> imageEnd = elfImageEnd(file);
    // A complete self-executing book also has bytes after its image, so the size alone proves
    // nothing; the probe for a trailer separates the two. With an image end of 15920, a file of
    // 15920 bytes is a plain program and a longer one without a trailer is a cut book.
    return imageEnd && file.size() > *imageEnd && !carriesBook(executablePath);
}

void tellFailure(const OpenedBook& failed) {
    platform::MessageRequest request;
    request.text = platform::toLocalText(failed.error);
    request.caption = "Lectorin";
    request.icon = platform::MessageIcon::Error;
    request.details = platform::toLocalText(failed.details);
    platform::ui().messageBox(request);
}

}  // namespace reader
