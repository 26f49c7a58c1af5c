// qbc check: finds the links, pictures and anchors that will break in the
// book, in a project's source folder, a bare folder or a compiled book.
#include "cli.h"

#include "check/book_input.h"
#include "check/link_check.h"
#include "check/report.h"
#include "platform/ui_console.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

namespace {

// Handles the check command: parses the options, loads the project, folder or book named on the
// command line, checks it and prints the findings to stdout, as lines with a summary or as JSON.
// While checkBook works it calls back into CheckProgress, which draws its bar on stderr, so stdout
// carries the report alone. The bar's line is ended before the report starts. Once a check has
// run, the number of errors alone decides the exit status.
int runCheck(const std::vector<std::string>& args);

const qbc::Verb kCheck{
    "check",
    QBC_TRANSLATE_NOOP("qbc", "find broken links, missing pictures and dead weight in a book"),
    QBC_TRANSLATE_NOOP(
        "qbc",
        "usage: qbc check PROJECT.qbj | DIR | BOOK [--json] [--no-notes]\n"
        "                 [--ignore CODE[,CODE...]]\n"
        "\n"
        "Reads every page and style sheet of the project's source folder, of DIR\n"
        "or of a compiled book (.ebk or self-executing .exe) and prints one line\n"
        "per finding, 'path:line:column: error|warning|note: message [code]',\n"
        "then a summary. Errors: a file that is missing or spelt in another letter\n"
        "case, an absolute path or file: URL, a start page or table-of-contents\n"
        "entry naming a missing file. Warnings: an anchor the target page does not\n"
        "define, a picture, style sheet or script loaded from the web. Notes: pages\n"
        "no link reaches, files nothing references, pages linking from the book's\n"
        "root ('/license.html': the reader serves them, a browser opening the folder\n"
        "does not). docs/link-check.md explains every code. Exit status 0 without\n"
        "errors, 1 with errors, 2 on a usage error.\n"
        "\n"
        "  --json                    write one JSON object instead of the lines\n"
        "  --no-notes                leave the notes out\n"
        "  --ignore CODE[,CODE...]   leave out the findings of these codes\n"
        "A project's own list of codes to leave out is the file beside it named\n"
        "after it, PROJECT.qbj.check-ignore: codes parted by blanks, commas or lines,\n"
        "'#' starting a comment. qbc build obeys it too.\n"),
    runCheck,
};
QBC_VERB(kCheck);

// A bar on stderr while the pages are read, shown once the check has run
// for a moment and only on a terminal.
class CheckProgress {
public:
    using Clock = std::chrono::steady_clock;

    void update(std::size_t done, std::size_t total) {
        // A check that ends within half a second never shows a bar, not even a full one.
        if (!terminal_ || Clock::now() - start_ < std::chrono::milliseconds(500)) return;
        // The call with done equal to total passes this limit, so a bar already on show ends full.
        if (done < total && Clock::now() - lastDraw_ < std::chrono::milliseconds(100)) return;
        constexpr std::size_t kWidth = 24;
        // Rounds down: 50 of 200 gives 50 * 24 / 200 = 6 marks, and a total of 0 gives a full bar.
        // It relies on done staying at or below total, since the width left over is unsigned.
        const std::size_t filled = total > 0 ? done * kWidth / total : kWidth;
        const std::string status =
            qbc::tr("%1/%2 pages and style sheets", {std::to_string(done), std::to_string(total)});
        std::fprintf(stderr, "\r[%s%s] %s   ", std::string(filled, '#').c_str(),
                     std::string(kWidth - filled, ' ').c_str(), status.c_str());
        std::fflush(stderr);
        lastDraw_ = Clock::now();
        shown_ = true;
    }

    void finish() {
        if (shown_) std::fputc('\n', stderr);
        shown_ = false;
    }

private:
    const bool terminal_ = platform::stderrIsTerminal();
    // Set at construction, which runCheck does after loading the input, so the half second covers
    // the check and not the loading.
    const Clock::time_point start_ = Clock::now();
    Clock::time_point lastDraw_{};
    bool shown_ = false;
};

int runCheck(const std::vector<std::string>& args) {
    const qbc::Arguments options(args, {"--ignore"}, {"--json", "--no-notes"});
    if (!options.scanned()) return qbc::usageError(kCheck, options.scanned().reason());
    std::vector<std::string> ignored;
    if (const auto codes = options.value("--ignore")) {
        // Splits at the commas: in "a,b" the first piece ends at 1, the next starts at 2 and ends
        // at the size, 3, and start becomes 4, which ends the loop. Because of the <=, an empty
        // value or a trailing comma yields an empty piece, which is looked up like the others.
        for (std::size_t start = 0; start <= codes->size();) {
            const std::size_t end = std::min(codes->find(',', start), codes->size());
            const std::string code = codes->substr(start, end - start);
            // An unknown code stops the command, so a misspelt one cannot quietly leave its
            // findings in the report.
            if (!check::isFindingCode(code)) {
                return qbc::usageError(kCheck, qbc::tr("no finding has the code '%1'", {code}));
            }
            ignored.push_back(code);
            start = end + 1;
        }
    }
    if (options.wantsHelp()) return qbc::printUsage(kCheck);
    if (options.positional().size() != 1) {
        return qbc::usageError(kCheck, qbc::tr("expected one PROJECT.qbj, DIR or BOOK"));
    }
    const std::string& path = options.positional().front();
    check::CheckInput input;
    // Only a CheckError becomes a message and a failure status here; other exceptions pass
    // through.
    try {
        input = check::loadForCheck(path);
    } catch (const check::CheckError& error) {
        return qbc::failure(kCheck.name, error.what());
    }

    CheckProgress progress;
    check::CheckOptions checkOptions;
    checkOptions.notes = !options.has("--no-notes");
    checkOptions.ignoredCodes = std::move(ignored);
    // Holds progress by reference, which is why progress is declared before the options and lives
    // through checkBook.
    checkOptions.progress = [&](std::size_t done, std::size_t total) {
        progress.update(done, total);
    };
    const check::CheckResult result = check::checkBook(input, checkOptions);
    // Has to come before the report: on a terminal showing both streams, the first finding would
    // otherwise continue the bar's line.
    progress.finish();

    // Paths are shown from where they can be opened: the folder as given on
    // the command line, or the book's own paths inside a book.
    check::ReportNames names{input.folder, path};
    if (options.has("--json")) {
        // Written just as toJson returns it, without printable and without an added line end.
        std::cout << check::toJson(result, names);
    } else {
        for (const check::Finding& finding : result.findings) {
            // Names and targets come from the pages: no escape sequence reaches the terminal.
            std::cout << qbc::printable(check::findingLine(finding, names)) << '\n';
        }
        std::cout << check::summaryLine(result.summary) << '\n';
    }
    // Warnings and notes do not count: five warnings and no error still give kExitOk.
    return result.summary.errors > 0 ? qbc::kExitFailure : qbc::kExitOk;
}

}  // namespace
