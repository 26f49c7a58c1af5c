#pragma once
// Finding the book to show: the reader's own file when it carries a package
// (a self-executing book), a book or project named on the command line, or
// one the reader picks in a file dialog.

#include "book_source.h"

#include <QString>

#include <memory>

namespace reader {

struct OpenedBook {
    std::unique_ptr<BookSource> book;
    QString error;    // why there is no book, in a sentence for the reader; empty on success
    QString details;  // the technical detail behind `error`
    QString warning;  // a problem worth telling that still lets the book show
};

// A book file (.ebk) or self-executing book.
OpenedBook openBookFile(const QString& path);

// A project file (.qbj): pages from its source folder, settings computed as a
// compilation computes them.
OpenedBook openProjectPreview(const QString& path);

// A file named on the command line: a preview for a project file, else a book.
OpenedBook openNamedFile(const QString& path);

// True when the executable at `path` ends with a stub trailer.
bool carriesBook(const QString& executablePath);

// True when the executable at `path` has bytes after its program image but no
// stub trailer: a self-executing book cut short in copying or downloading.
bool carriesCutBook(const QString& executablePath);

// Tells the reader why a book cannot be shown, the details behind a button.
void tellFailure(const OpenedBook& failed);

// The book to show, in this order: the reader's own file when it carries a
// book; `namedFile` (a book or a project); a book picked in the open-file
// dialog. When `interactive`, every failure is told in a message box and the
// dialog follows; cancelling it gives no book and no error. Otherwise the
// first failure is returned and nothing is asked.
OpenedBook chooseBook(const QString& ownExecutable, const QString& namedFile, bool interactive);

}  // namespace reader
