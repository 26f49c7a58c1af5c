// qbc import: makes a project from an EPUB.
#include "cli.h"

#include "epub/epub_import.h"
#include "platform/path.h"

#include <iostream>

namespace {

// Makes a project by handing the EPUB path and the resolved project path to epub::importEpub, then
// reports the outcome. Scan errors come first, then a request for help, then the argument count,
// so help is answered whatever number of paths is given. Notes go to standard error and the
// closing summary to standard output, which keeps the two apart for a script.
int runImport(const std::vector<std::string>& args);

const qbc::Verb kImport{
    "import",
    QBC_TRANSLATE_NOOP("qbc", "make a project from an EPUB"),
    QBC_TRANSLATE_NOOP(
        "qbc",
        "usage: qbc import BOOK.epub PROJECT.qbj\n"
        "\n"
        "Makes PROJECT.qbj from an EPUB (2 or 3): the EPUB's files go into the folder\n"
        "PROJECT beside it, the title, author, description, rights, identifier and\n"
        "start page come from its package document, and the table of contents from\n"
        "its navigation (or NCX). The project builds as it is. Neither the project\n"
        "file nor the folder may exist. Nothing is written outside the folder or\n"
        "through a symbolic link, and an EPUB that unpacks to too many files or\n"
        "bytes is refused; a damaged EPUB leaves nothing behind.\n"),
    runImport,
};
QBC_VERB(kImport);

int runImport(const std::vector<std::string>& args) {
    const qbc::Arguments options(args, {}, {});
    if (!options.scanned()) return qbc::usageError(kImport, options.scanned().reason());
    if (options.wantsHelp()) return qbc::printUsage(kImport);
    if (options.positional().size() != 2) {
        return qbc::usageError(kImport, qbc::tr("expected BOOK.epub and PROJECT.qbj"));
    }
    const std::string here = qbc::currentFolder();
    // The project path is joined to the current folder here, while the EPUB path is passed on as
    // typed.
    const std::string projectFile = platform::combinePath(here, options.positional()[1]);
    const auto imported = epub::importEpub(options.positional()[0], projectFile);
    if (!imported) return qbc::failure(kImport.name, imported.reason());
    // Notes belong to an import that succeeded, so they leave the exit code at kExitOk.
    for (const std::string& note : imported->notes) {
        std::cerr << "qbc import: " << qbc::printable(note) << '\n';
    }
    std::cout << qbc::tr("%1: %2 files in %3, %4 entries in the table of contents",
                         {qbc::printable(projectFile), std::to_string(imported->files),
                          qbc::printable(imported->folder), std::to_string(imported->tocEntries)})
              << '\n';
    return qbc::kExitOk;
}

}  // namespace
