#pragma once
// A project's book as an EPUB 3 publication: every file of the source folder
// under its own path (pages as XHTML content documents, renamed .xhtml with
// every link to them rewritten), a package document from the project's
// settings, and the table of contents as a navigation document and an NCX.
// Pages are converted and deflated on worker threads and written in order.

#include "platform/expected.h"

#include <functional>
#include <string>
#include <vector>

namespace project {
class TProject;
}  // namespace project

namespace epub {

struct ExportProgress {
    // The number of files to come, then each file (its full path) before it
    // is added; returning false cancels the export.
    std::function<void(int count)> setRange;
    std::function<bool(const std::string& file)> step;
    // While the export waits for a large page to be made, every 50 ms, so
    // that a window keeps answering; returning false cancels the export.
    std::function<bool()> stillWorking;
};

struct ExportResult {
    // Files that are in the EPUB but that reading systems do not show (their
    // kind is not one EPUB knows), and files EPUB cannot carry at all (left
    // out), each as a sentence naming the file.
    std::vector<std::string> notes;
    bool cancelled = false;
};

// Writes the EPUB of `project` (loaded) to `epubPath`, replacing a file there
// only once the new one is complete; `workers` threads convert and deflate
// (1: on the caller's thread). On failure or cancel nothing is left behind
// and a file at `epubPath` stays as it was.
platform::Expected<ExportResult> exportEpub(project::TProject& project, const std::string& epubPath,
                                            const ExportProgress& progress, int workers);

// The EPUB a project's book beside it: `bookPath` with the extension .epub.
std::string epubPathFor(const std::string& bookPath);

}  // namespace epub
