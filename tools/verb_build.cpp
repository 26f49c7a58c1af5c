// qbc build: turns a project into its book through the compile engine's
// binary interface, the way the editor does it.
#include "cli.h"

#include "check/book_input.h"
#include "check/link_check.h"
#include "engine/qbcore.h"
#include "engine/reader_config.h"
#include "epub/epub_export.h"
#include "package/zpk_reader.h"
#include "platform/file_io.h"
#include "platform/host.h"
#include "platform/owned_com_object.h"
#include "platform/stop_signals.h"
#include "platform/ui_console.h"
#include "project/project.h"
#include "project/standalone_project_ui.h"
#include "vocabulary/reader_keys.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

namespace {

// Handles the build command: checks the arguments, loads the project into the compile engine, then
// makes a book, an EPUB or both. runBuild works out the output path once and hands it to buildBook
// and buildEpub; a failed book ends the run before the EPUB starts. Both report to a
// ConsoleProgress, whose bar shares stderr with the engine's messages, so a message has to end the
// bar's line before it prints. A stop signal asks the running job to stop, and can become the exit
// status when nothing was made.
constexpr const char* kUsage = QBC_TRANSLATE_NOOP(
    "qbc",
    "usage: qbc build PROJECT.qbj [--epub [--book]] [--quiet]\n"
    "\n"
    "Compiles the project into its book: a self-executing book (.exe) or a book\n"
    "file (.ebk), in the output folder the project names. Shows the progress on\n"
    "stderr (a bar on a terminal, one line per file otherwise) and prints the\n"
    "book's path and size when done, and warns when the book lacks its start\n"
    "page. Fails when no book was made. Ctrl-C, SIGTERM or SIGHUP stop the\n"
    "compilation; a book made earlier stays as it was. Then checks the book's\n"
    "links as qbc check does, obeying the project's ignore file, and prints one\n"
    "line: how many are broken.\n"
    "\n"
    "  --epub    make the book as an EPUB 3 publication instead, NAME.epub in\n"
    "            the same folder (pages become XHTML, the table of contents its\n"
    "            navigation); files readers cannot show are named on stderr\n"
    "  --book    with --epub: make the book too, then the EPUB\n"
    "  --quiet   no progress, no summary and no check; the engine's messages\n"
    "            still appear\n");

// Divides by 1024 until the number fits its unit: 1536 gives "1.5 KiB", while 1023 stays "1023 B".
// GiB is the last unit, so 5 TiB shows as "5120.0 GiB". The bound of 3 keeps the index inside the
// array and has to grow with it.
std::string humanBytes(double bytes) {
    const char* units[] = {"B", "KiB", "MiB", "GiB"};
    int unit = 0;
    while (bytes >= 1024 && unit < 3) {
        bytes /= 1024;
        ++unit;
    }
    char text[32];
    // Both formats take a double and then a string, so one argument list serves either.
    std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", bytes, units[unit]);
    return text;
}

// Rounds to the nearest second and never splits off hours: 59.6 gives "1:00" and 3700 gives
// "61:40".
std::string clockTime(double seconds) {
    const long total = static_cast<long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

// The progress sink of the command line: a bar with files, bytes, rate and
// time left on a terminal, a line per file otherwise.
class ConsoleProgress final
    : public platform::OwnedComObject<IQBProgressSink, IID_IQBProgressSink> {
public:
    using Clock = std::chrono::steady_clock;

    explicit ConsoleProgress(bool quiet) : quiet_(quiet) {}

    // Ends the bar's line, so whatever is printed next starts on its own.
    void endLine() {
        // With no bar on the line nothing is printed, so this can be called at any time, also
        // twice in a row, without leaving an empty line.
        if (!barShown_) return;
        std::fputc('\n', stderr);
        barShown_ = false;
    }

    // Step skips a redraw that comes too soon after the last one, so the bar may lag behind the
    // final files. This draws the closing state before the line ends.
    void finish() {
        if (terminal_ && done_ > 0 && !quiet_) drawBar();
        endLine();
    }

    platform::HRESULT QB_STDCALL SetRange(std::int32_t count) override {
        total_ = count;
        // The clock restarts here, so the rate and the time left do not count the time between
        // construction and the start of the work.
        start_ = Clock::now();
        return platform::S_OK;
    }

    platform::HRESULT QB_STDCALL Step(const char* path) override {
        ++done_;
        // Quiet returns before any drawing, so barShown_ stays false and endLine prints nothing
        // later.
        if (quiet_) return platform::S_OK;
        if (!terminal_) {
            std::fprintf(stderr, "[%d/%d] %s\n", done_, total_, qbc::printable(path).c_str());
            return platform::S_OK;
        }
        // Only the bar shows bytes: the line per file needs no query of the file.
        std::error_code error;
        // Given an error code, file_size does not throw but returns the largest value of its type
        // on failure; adding that unchecked would ruin the sum. Such a file counts as a step
        // without bytes.
        const auto size = std::filesystem::file_size(path, error);
        if (!error) bytes_ += size;
        // Limits the redraws to about ten a second, however fast small files go by.
        if (Clock::now() - lastDraw_ >= std::chrono::milliseconds(100)) drawBar();
        return platform::S_OK;
    }

    platform::HRESULT QB_STDCALL Reserved() override { return platform::S_OK; }
    // Does not look at quiet_: the engine's messages appear in every mode.
    platform::HRESULT QB_STDCALL Message(const char* text) override {
        endLine();
        std::fprintf(stderr, "%s\n", qbc::printable(text).c_str());
        return platform::S_OK;
    }

private:
    void drawBar() {
        constexpr int kWidth = 24;
        // Integer division rounds down: 10 of 50 files gives 10 * 24 / 50 = 4 marks. A total of 0
        // gives an empty bar instead of a division by zero.
        const int filled = total_ > 0 ? done_ * kWidth / total_ : 0;
        const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
        const double rate = elapsed > 0 ? bytes_ / elapsed : 0;
        // Assumes the remaining files take as long on average as those done: 10 of 50 files in 20
        // seconds gives 20 * 40 / 10 = 80, shown as "1:20".
        const double left = done_ > 0 ? elapsed * (total_ - done_) / done_ : 0;
        const std::string status =
            qbc::tr("%1/%2 files  %3  %4/s  %5 left",
                    {std::to_string(done_), std::to_string(total_),
                     humanBytes(static_cast<double>(bytes_)), humanBytes(rate), clockTime(left)});
        // The carriage return goes back to the start of the line to draw over the previous bar;
        // the three blanks at the end cover leftovers when the new text is up to three characters
        // shorter.
        std::fprintf(stderr, "\r[%s%s] %s   ", std::string(filled, '#').c_str(),
                     std::string(kWidth - filled, ' ').c_str(), status.c_str());
        std::fflush(stderr);
        lastDraw_ = Clock::now();
        barShown_ = true;
    }

    const bool quiet_;
    const bool terminal_ = platform::stderrIsTerminal();
    std::int32_t total_ = 0;
    std::int32_t done_ = 0;
    std::uint64_t bytes_ = 0;
    Clock::time_point start_ = Clock::now();
    // Starts at the clock's epoch and not at the present time, so the first step normally draws at
    // once.
    Clock::time_point lastDraw_{};
    bool barShown_ = false;
};

// The console backend, with the progress bar's line ended before each of the
// engine's messages, and the file names in them made printable.
class BuildConsoleUi final : public platform::ConsoleUiBackend {
public:
    explicit BuildConsoleUi(ConsoleProgress& progress) : progress_(progress) {}
    platform::MessageAnswer messageBox(const platform::MessageRequest& request) override {
        progress_.endLine();
        // The request is const, so a copy carries the printable text. Its other fields go on
        // unchanged, and so does the answer from the base class.
        platform::MessageRequest shown = request;
        shown.text = qbc::printable(request.text, true);
        return ConsoleUiBackend::messageBox(shown);
    }

private:
    // Borrowed: the sink must outlive this backend.
    ConsoleProgress& progress_;
};

// The start page the book opens with must be one of its files.
void warnWithoutStartPage(const std::string& bookFile) {
    package::ZpkReader book;
    if (!book.open(bookFile)) return;  // the engine made it; nothing more to say here
    const std::string* startPage = book.configValue(vocabulary::reader_key::kStartPage);
    // A book that sets no start page gets no warning. The warning also appears with --quiet and
    // leaves the exit status alone.
    if (startPage && !book.findFile(*startPage)) {
        std::cerr << "qbc build: "
                  << qbc::tr("warning: the start page %1 is not in the book",
                             {qbc::printable(*startPage)})
                  << '\n';
    }
}

// One line on the links of the project's book: the errors qbc check would
// report, without its notes.
void printLinkSummary(const std::string& projectFile) {
    // A check that cannot run is only a warning, and the count never reaches the exit status: the
    // book has been made by now.
    const platform::Expected<std::size_t> counted = check::brokenLinks(projectFile);
    if (!counted) {
        std::cerr << "qbc build: "
                  << qbc::tr("warning: the links were not checked: %1",
                             {qbc::printable(counted.reason())})
                  << '\n';
        return;
    }
    const std::size_t broken = *counted;
    const std::string count = std::to_string(broken);
    if (broken == 0) {
        std::cout << qbc::tr("no broken links") << '\n';
    } else if (broken == 1) {
        std::cout << qbc::tr("%1 broken link — qbc check for details", {count}) << '\n';
    } else {
        std::cout << qbc::tr("%1 broken links — qbc check for details", {count}) << '\n';
    }
}

// Declared ahead because kBuildVerb points to it, while its body needs kBuildVerb for its
// messages.
int runBuild(const std::vector<std::string>& args);

const qbc::Verb kBuildVerb{"build", QBC_TRANSLATE_NOOP("qbc", "compile a project into its book"),
                           kUsage, runBuild};
QBC_VERB(kBuildVerb);

// Prints what was made and its size, unless quiet.
void reportMade(const std::string& file, bool quiet) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    // When the size cannot be read the line is left out, without failing the build.
    if (!quiet && !error) std::cout << qbc::printable(file) << ": " << size << " bytes\n";
}

int buildBook(IQBCore& core, const std::string& book, bool quiet) {
    // Has to be taken before Compile, to compare with afterwards. It is empty when no earlier book
    // exists, so a file found there later counts as new.
    const std::optional<platform::FileIdentity> earlierBook = platform::fileIdentity(book);

    ConsoleProgress progress(quiet);
    BuildConsoleUi ui(progress);
    // Locals are destroyed in reverse order, so this scope ends before ui and progress, which it
    // relies on. Keep the three in this order.
    const platform::ScopedUiBackend scopedUi(ui);
    platform::HRESULT result = 0;
    int stopSignal = 0;
    {
        // The engine's cancel stops the compilation at the next file, which
        // then removes its unfinished book. A second signal ends qbc at once.
        const platform::StopSignals stopSignals([&core] { core.Cancel(); });
        result = core.Compile(&progress);
        // Read inside the block, because stopSignals ends with it. Zero stands for no signal.
        stopSignal = stopSignals.received() ? stopSignals.exitStatus() : 0;
    }
    progress.finish();
    const std::optional<platform::FileIdentity> madeBook = platform::fileIdentity(book);
    // A good result from the engine is not enough: the path must also hold a file whose identity
    // differs from the earlier one. A signal that comes too late to prevent the new book still
    // ends in success.
    if (result != 0 || !madeBook || madeBook == earlierBook) {
        // Called before the status is chosen, so a stopped build reports the missing book too.
        const int status = qbc::failure(kBuildVerb.name, qbc::tr("no book was made"));
        return stopSignal ? stopSignal : status;
    }
    warnWithoutStartPage(book);
    reportMade(book, quiet);
    return qbc::kExitOk;
}

// Loads the project again into a TProject, which is what the exporter takes; the engine's loaded
// copy plays no part here. The book's path only serves to derive the EPUB's.
int buildEpub(const std::string& projectFile, const std::string& book, bool quiet) {
    project::StandaloneProjectUI window;
    project::TProject project(window);
    project.setFileName(projectFile);
    if (const auto loaded = project::loadExistingProject(project); !loaded) {
        return qbc::failure(kBuildVerb.name, loaded.reason());
    }
    const std::string epubFile = epub::epubPathFor(book);
    ConsoleProgress progress(quiet);
    // Atomic because the signal callback sets it while the export's callbacks read it, possibly on
    // another thread.
    std::atomic<bool> stopRequested{false};
    epub::ExportProgress steps;
    steps.setRange = [&](int count) { progress.SetRange(count); };
    steps.step = [&](const std::string& file) {
        progress.Step(file.c_str());
        return !stopRequested;
    };
    steps.stillWorking = [&] { return !stopRequested; };
    const auto workers = static_cast<int>(platform::usableProcessorCount());
    int stopSignal = 0;
    // The lambda runs at once. It limits the signal handling to the export itself and reads the
    // exit status while stopSignals still exists.
    platform::Expected<epub::ExportResult> result = [&] {
        const platform::StopSignals stopSignals([&stopRequested] { stopRequested = true; });
        auto made = epub::exportEpub(project, epubFile, steps, workers);
        stopSignal = stopSignals.received() ? stopSignals.exitStatus() : 0;
        return made;
    }();
    progress.finish();
    if (!result) {
        // Gives the reason first and the outcome on a second line; only the second call's status
        // is returned.
        qbc::failure(kBuildVerb.name, result.reason());
        return qbc::failure(kBuildVerb.name, qbc::tr("no EPUB was made"));
    }
    // Comes before the test for cancellation, so a cancelled export still shows the notes it
    // returned.
    for (const std::string& note : result->notes) {
        std::cerr << "qbc build: " << qbc::printable(note) << '\n';
    }
    if (result->cancelled) {
        const int status = qbc::failure(kBuildVerb.name, qbc::tr("no EPUB was made"));
        return stopSignal ? stopSignal : status;
    }
    reportMade(epubFile, quiet);
    return qbc::kExitOk;
}

int runBuild(const std::vector<std::string>& args) {
    const qbc::Arguments arguments(args, {}, {"--quiet", "--epub", "--book"});
    // The order matters: help is answered before the arguments are counted, so --help works
    // without a project file.
    if (!arguments.scanned()) return qbc::usageError(kBuildVerb, arguments.scanned().reason());
    if (arguments.wantsHelp()) return qbc::printUsage(kBuildVerb);
    if (arguments.positional().size() != 1) {
        return qbc::usageError(kBuildVerb, qbc::tr("expected one project file"));
    }
    const bool epub = arguments.has("--epub");
    if (arguments.has("--book") && !epub) {
        return qbc::usageError(kBuildVerb, qbc::tr("--book goes with --epub"));
    }
    const std::string& projectFile = arguments.positional().front();
    const bool quiet = arguments.has("--quiet");

    const platform::ComPtr<IQBCore> engine(QBCore());
    // Borrowed from engine, which holds the object until runBuild returns.
    IQBCore* core = engine.get();
    if (!core) return qbc::failure(kBuildVerb.name, qbc::tr("cannot start the compile engine"));
    core->SetParentWindow(nullptr);
    if (core->LoadProject(projectFile.c_str()) != 0) {
        return qbc::failure(kBuildVerb.name, qbc::tr("cannot load project %1", {projectFile}));
    }

    // A book is made when the output path holds a new file afterwards: the
    // engine puts a finished book there by renaming, never by rewriting.
    const std::string book = engine::computeReaderConfiguration(projectFile).outputPath;
    // With --epub alone both the compilation and the link summary are skipped. With --book added,
    // a failed book returns here and no EPUB is tried.
    if (!epub || arguments.has("--book")) {
        if (const int status = buildBook(*core, book, quiet); status != qbc::kExitOk) return status;
        if (!quiet) printLinkSummary(projectFile);
    }
    return epub ? buildEpub(projectFile, book, quiet) : qbc::kExitOk;
}

}  // namespace
