#include "compile_run.h"

#include "book_paths.h"
#include "icon_replacer.h"
#include "messages.h"
#include "module.h"
#include "reader_configuration.h"

#include "package/zpk_format.h"
#include "platform/book_output.h"
#include "platform/file_io.h"
#include "platform/guid.h"
#include "platform/path.h"
#include "platform/ui.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kStubName = "lectorin.exe";
constexpr const char* kDefaultIconName = "Quillbind.ico";
constexpr std::uint16_t kBookIconId = 1;

constexpr const char* kCanceledMessage = "Compiling is canceled by user.";
constexpr const char* kWriteFailedMessage = "Cannot write file %s! The disk may be full.";
constexpr const char* kFileTooLargeMessage = "File %s is too large to be compiled!";
constexpr const char* kCannotCreateMessage = "Cannot open file %s for writing!";

// Records made but not yet written to the book, beyond a single larger one:
// what the compression workers may have in hand.
constexpr std::uint64_t kInFlightBudget = 16 << 20;

// How often the sink hears from a compilation that waits for its workers: a
// window answers its Cancel within this time.
constexpr std::chrono::milliseconds kWaitingReport{50};

std::string problemMessage(const WalkProblem& problem) {
    switch (problem.kind) {
    case WalkProblem::Kind::badName:
        return formatMessage("File %s has a name that cannot be stored in an eBook.", problem.path);
    case WalkProblem::Kind::caseTwins:
        return "Files " + problem.otherPath + " and " + problem.path +
               " differ only in letter case; an eBook can hold only one of them.";
    case WalkProblem::Kind::tooDeep:
        return formatMessage("File %s lies below more than " +
                                 std::to_string(package::kZpkMaxNesting) +
                                 " folders, more than an eBook can hold.",
                             problem.path);
    case WalkProblem::Kind::notRegular: return problem.path + " (not a regular file)";
    case WalkProblem::Kind::unreadable: return problem.path + " (cannot be read)";
    }
    return problem.path;
}

// The entry of `folder` whose name equals `name` ignoring ASCII case.
std::optional<std::string> findIgnoringCase(const std::string& folder, std::string_view name) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const std::string entryName = entries->path().filename().string();
        if (platform::equalsIgnoringCase(entryName, name)) {
            return platform::combinePath(folder, entryName);
        }
    }
    return std::nullopt;
}

// The sink is the caller's, reached through its fixed slot table: a caller
// written in C builds that table by hand, so the object has no C++ type
// information and the sanitizer's check of the dynamic type cannot apply.
[[gnu::no_sanitize("vptr")]] void reportRange(IQBProgressSink& sink, std::int32_t count) {
    sink.SetRange(count);
}

// A cancelled compilation ends at once: the workers finish the files in their
// hands (a large one may take a second) on a thread of their own, which the
// library counts as a live object, so that it is not unloaded under them.
void letWorkersFinishAlone(std::unique_ptr<RecordPool> pool) {
    objectCreated();
    std::thread([pool = std::move(pool)]() mutable {
        pool.reset();
        objectDestroyed();
    }).detach();
}

[[gnu::no_sanitize("vptr")]] void reportStillWorking(IQBProgressSink& sink) { sink.Reserved(); }

[[gnu::no_sanitize("vptr")]] void reportStep(IQBProgressSink& sink, const std::string& path) {
    sink.Step(path.c_str());
}

}  // namespace

CompileRun::CompileRun(BookCompiler& compiler, IQBProgressSink& sink)
    : compiler_(compiler),
      settings_(compiler.settings()),
      sink_(sink),
      owner_(compiler.ownerWindow()) {}

bool CompileRun::run() {
    if (!validateSettings()) return false;
    outputPath_ = platform::bookOutputPath(settings_.outputFolder, settings_.bookFileName,
                                           settings_.selfExecutable);
    writer_.setCompressionMode(settings_.betterCompression ? 1 : 0);
    if (!openOutput()) return false;

    const std::optional<std::int32_t> fileCount =
        walkSource(FolderWalker(settings_.sourceFolder, {outputPath_, book_->path()}));
    if (!fileCount) return false;
    if (compiler_.cancelRequested()) return fail(kCanceledMessage);
    if (*fileCount == 0) {
        closeWriter();
        platform::showMessage(owner_, "No file need to be compiled.", "Information",
                              platform::MessageButtons::Ok, platform::MessageIcon::Information);
        return true;  // the unfinished book goes; a book already there stays
    }
    reportRange(sink_, *fileCount);
    if (!addFiles()) return false;
    if (compiler_.cancelRequested()) return fail(kCanceledMessage);

    if (compiler_.document()) writer_.setProjectDocument(compiler_.document());
    if (!writeConfiguration()) return false;
    if (!closeWriter()) return fail(formatMessage(kWriteFailedMessage, outputPath_));

    if (settings_.selfExecutable) {
        makeExecutable();
        if (!replaceIcon()) return false;
    }
    if (!book_->commit()) return fail(formatMessage(kCannotCreateMessage, outputPath_));
    reportLeftOut();
    return true;
}

bool CompileRun::validateSettings() {
    normaliseSettings(settings_);
    if (settings_.sourceFolder.empty()) {
        showError(owner_, "eBook Source Directory is invalid!");
        return false;
    }
    if (settings_.outputFolder.empty()) {
        showError(owner_, "Output Folder is invalid!");
        return false;
    }
    if (!EnsureFolder(settings_.outputFolder)) {
        platform::showMessage(
            owner_, formatMessage("Cannot create output folder %s", settings_.outputFolder),
            "Error", platform::MessageButtons::Ok, platform::MessageIcon::Information);
        return false;
    }
    if (!isBookFileName(settings_.bookFileName)) {
        showError(owner_, "eBook filename is invalid!");
        return false;
    }
    return true;
}

platform::Expected<std::string> CompileRun::readStub() {
    const platform::Failure cannotOpen{"Cannot open Lectorin.exe!"};
    const auto stubPath = findIgnoringCase(hostFolder(), kStubName);
    if (!stubPath) return cannotOpen;
    auto stub = platform::readFileBytes(*stubPath);
    if (!stub || stub->size() > std::numeric_limits<std::uint32_t>::max()) return cannotOpen;
    return std::move(*stub);
}

bool CompileRun::openOutput() {
    // A book GUID that is not in registry form gets a fresh one.
    const std::optional<platform::Guid> guid = platform::parseGuid(settings_.bookGuid);
    const platform::Guid* bookGuid = guid ? &*guid : nullptr;
    constexpr std::int32_t kDefaultCodec = -1;
    // Read before the output is created: a missing stub leaves an earlier
    // book untouched.
    std::optional<std::string> stub;
    if (settings_.selfExecutable) {
        auto read = readStub();
        if (!read) {
            showError(owner_, read.reason());
            return false;
        }
        stub = std::move(*read);
        stubSize_ = stub->size();
    }
    // The book is written under a name of its own and takes the output path
    // only once it is complete: until then an earlier book stays whole. What
    // a killed build of this book left there goes first.
    if (platform::fileKind(outputPath_) != platform::FileKind::folder) {
        platform::removeAbandonedPendingFiles(outputPath_);
        if (auto created = platform::PendingFile::createBeside(outputPath_)) {
            book_.emplace(std::move(*created));
        }
    }
    std::FILE* file = book_ ? book_->takeStream() : nullptr;
    writerOpen_ =
        file &&
        writer_.open(file, reinterpret_cast<const std::uint8_t*>(stub ? stub->data() : nullptr),
                     static_cast<std::uint32_t>(stubSize_), kDefaultCodec, bookGuid);
    if (!writerOpen_) showError(owner_, formatMessage(kCannotCreateMessage, outputPath_));
    return writerOpen_;
}

std::optional<std::int32_t> CompileRun::walkSource(const FolderWalker& walker) {
    std::int32_t count = 0;
    std::optional<std::string> failure;
    walker.walk(
        [&](std::string fullPath, std::string bookPath) {
            if (compiler_.cancelRequested()) return false;
            walked_.emplace_back(FoundFile{std::move(fullPath), std::move(bookPath)});
            ++count;
            return true;
        },
        [&](const WalkProblem& problem) {
            if (problem.endsCompilation()) {
                failure = problemMessage(problem);
                return false;
            }
            walked_.emplace_back(problem);
            return true;
        });
    if (failure) {
        fail(*failure);
        return std::nullopt;
    }
    return count;
}

bool CompileRun::addFiles() {
    platform::Expected<void> stored;
    // A cancel stops the hand-over at the next record: the workers may have
    // taken every file long before, so checking as files are added is not
    // enough.
    const auto store = [&](const SourceFile& file, const Record* record) {
        if (compiler_.cancelRequested()) return false;
        stored = this->store(file, record ? std::optional(record->view()) : std::nullopt);
        return static_cast<bool>(stored);
    };
    // With one processor the records are made here, one file after another.
    std::unique_ptr<RecordPool> pool;
    std::optional<BookRecordMaker> maker;
    const std::int32_t codecKind = writer_.codecKind();
    const std::int32_t mode = writer_.compressionMode();
    if (const int workers = compressionWorkers(); workers > 1) {
        pool = std::make_unique<RecordPool>(
            workers, [=] { return std::make_unique<BookRecordMaker>(codecKind, mode); },
            kInFlightBudget);
        // Files are stepped as they are added, up to a few hundred ahead of
        // the records: the window must not starve while the caller waits.
        pool->whileWaiting(kWaitingReport, [this] {
            reportStillWorking(sink_);
            return !compiler_.cancelRequested();
        });
    } else {
        maker.emplace(codecKind, mode);
    }
    // The walk delivers the files of a folder one after another: the folder
    // is held open while they are opened by name in it. Should it not open,
    // each file is opened by its full path and fails or not on its own.
    std::string folderPath;
    std::shared_ptr<const platform::OpenFolder> folder;
    // Step comes before the file is opened, in walk order, on this thread.
    const auto add = [&](FoundFile& found) {
        if (compiler_.cancelRequested()) return false;
        reportStep(sink_, found.fullPath);
        // Both paths end with the file's name.
        const std::size_t nameStart =
            found.fullPath.size() - found.bookPath.size() + found.bookPath.rfind('\\') + 1;
        const std::string_view inFolder = std::string_view(found.fullPath).substr(0, nameStart);
        if (inFolder != folderPath) {
            folderPath = inFolder;
            auto opened = platform::OpenFolder::open(folderPath);
            folder =
                opened ? std::make_shared<const platform::OpenFolder>(std::move(*opened)) : nullptr;
        }
        SourceFile file{std::move(found.fullPath), std::move(found.bookPath), folder, nameStart};
        if (pool) return pool->add(std::move(file), store);
        std::optional<platform::RegularFile> handle = openSourceFile(file);
        const std::optional<Record> record =
            handle ? maker->make(file, std::move(*handle)) : std::nullopt;
        return store(file, record ? &*record : nullptr);
    };
    for (WalkEvent& event : walked_) {
        if (auto* found = std::get_if<FoundFile>(&event)) {
            if (!add(*found)) break;
        } else {
            leftOut_.push_back(problemMessage(std::get<WalkProblem>(event)));
        }
    }
    walked_.clear();
    if (stored && pool && !compiler_.cancelRequested()) pool->finish(store);
    if (pool && compiler_.cancelRequested()) letWorkersFinishAlone(std::move(pool));
    return stored ? true : fail(stored.reason());
}

platform::Expected<void> CompileRun::noteUnread(const SourceFile& file) {
    switch (file.status) {
    case SourceFile::Status::TooLarge:
        return platform::Failure{formatMessage(kFileTooLargeMessage, file.fullPath)};
    case SourceFile::Status::Unreadable:
        leftOut_.push_back(problemMessage({WalkProblem::Kind::unreadable, file.fullPath, {}}));
        break;
    case SourceFile::Status::NotRegular:
        leftOut_.push_back(problemMessage({WalkProblem::Kind::notRegular, file.fullPath, {}}));
        break;
    default: break;
    }
    return {};
}

platform::Expected<void> CompileRun::store(const SourceFile& file,
                                           std::optional<std::string_view> record) {
    if (file.status != SourceFile::Status::Read) return noteUnread(file);
    // The writer refuses a file only when the package can no longer be
    // trusted (a failed write or compression).
    if (!record || !writer_.addRecord(file.bookPath, *record)) {
        return platform::Failure{formatMessage(kWriteFailedMessage, outputPath_)};
    }
    return {};
}

bool CompileRun::writeConfiguration() {
    const ReaderConfigResult configuration = buildReaderConfiguration(settings_);
    if (!configuration.ok()) return fail(configuration.message);
    // A value the map cannot carry is left out of the book, as an empty one is.
    for (const auto& [key, value] : configuration.entries)
        static_cast<void>(writer_.setConfigValue(key, value));
    return true;
}

void CompileRun::makeExecutable() {
    // Execute permission wherever read permission is granted. File systems
    // without permission bits refuse the change; the book is complete anyway.
    std::error_code error;
    const fs::perms current = fs::status(book_->path(), error).permissions();
    if (error) return;
    fs::perms execute = fs::perms::none;
    if ((current & fs::perms::owner_read) != fs::perms::none) execute |= fs::perms::owner_exec;
    if ((current & fs::perms::group_read) != fs::perms::none) execute |= fs::perms::group_exec;
    if ((current & fs::perms::others_read) != fs::perms::none) execute |= fs::perms::others_exec;
    fs::permissions(book_->path(), execute, fs::perm_options::add, error);
}

bool CompileRun::replaceIcon() {
    if (!settings_.customIcon) return true;
    // Without an icon of the author's and without the shipped one the book
    // keeps the stub's icon. An icon the author named must be applied: a book
    // without it is not the book asked for, and the earlier one stays.
    std::string iconFile = settings_.iconFile;
    if (iconFile.empty()) {
        iconFile = platform::combinePath(hostFolder(), kDefaultIconName);
        std::error_code error;
        if (!fs::exists(iconFile, error)) return true;
    }
    if (!IconReplacer(owner_).replace(book_->path(), stubSize_, kBookIconId, iconFile, 0,
                                      outputPath_)) {
        showError(owner_, "Cannot set customized icon for your eBook!");
        return false;
    }
    return true;
}

void CompileRun::reportLeftOut() {
    if (leftOut_.empty()) return;
    std::string text = "These files were left out of the eBook:";
    for (const std::string& line : leftOut_) text += "\n" + line;
    platform::showMessage(owner_, text, "Warning", platform::MessageButtons::Ok,
                          platform::MessageIcon::Warning);
}

bool CompileRun::closeWriter() {
    if (!writerOpen_) return true;
    writerOpen_ = false;
    return writer_.close();
}

bool CompileRun::fail(const std::string& message) {
    closeWriter();
    showError(owner_, message);
    return false;
}

}  // namespace engine
