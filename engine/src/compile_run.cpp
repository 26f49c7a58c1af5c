#include "compile_run.h"

#include "book_paths.h"
#include "icon_replacer.h"
#include "messages.h"
#include "module.h"
#include "reader_configuration.h"

#include "package/zpk_format.h"
#include "platform/file_io.h"
#include "platform/guid.h"
#include "platform/path.h"
#include "platform/ui.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <new>
#include <system_error>

using package::kZpkMaxFileSize;
using package::zpkStorablePath;

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kStubName = "lectorin.exe";
constexpr const char* kDefaultIconName = "Quillbind.ico";
constexpr std::uint16_t kBookIconId = 1;

constexpr const char* kCanceledMessage = "Compiling is canceled by user.";
constexpr const char* kWriteFailedMessage = "Cannot write file %s! The disk may be full.";
constexpr const char* kFileTooLargeMessage = "File %s is too large to be compiled!";

// Source bytes the worker may read ahead of the files being stored.
constexpr std::uint64_t kReadAheadBudget = 16 << 20;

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

}  // namespace

CompileRun::CompileRun(BookCompiler& compiler, IQBProgressSink& sink)
    : compiler_(compiler),
      settings_(compiler.settings()),
      sink_(sink),
      owner_(compiler.ownerWindow()) {}

bool CompileRun::run() {
    if (!validateSettings()) return false;
    outputPath_ = bookOutputPath(settings_);
    writer_.setCompressionMode(settings_.betterCompression ? 1 : 0);
    if (!openOutput()) return false;
    guard_.arm(outputPath_);

    const FolderWalker walker(settings_.sourceFolder, outputPath_);
    const std::int32_t fileCount = countFiles(walker);
    if (compiler_.cancelRequested()) return fail(kCanceledMessage);
    if (fileCount == 0) {
        closeWriter();
        platform::showMessage(owner_, "No file need to be compiled.", "Information",
                              platform::MessageButtons::Ok, platform::MessageIcon::Information);
        return true;  // the guard removes the empty package
    }
    sink_.SetRange(fileCount);
    if (!addFiles(walker)) return false;
    if (compiler_.cancelRequested()) return fail(kCanceledMessage);

    if (compiler_.document()) writer_.setProjectDocument(compiler_.document());
    if (!writeConfiguration()) return false;
    if (!closeWriter()) return fail(formatMessage(kWriteFailedMessage, outputPath_));

    if (settings_.selfExecutable) {
        makeExecutable();
        replaceIcon();
    }
    guard_.disarm();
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
        platform::showMessage(owner_,
                              formatMessage("Cannot create output folder %s", settings_.outputFolder),
                              "Error", platform::MessageButtons::Ok,
                              platform::MessageIcon::Information);
        return false;
    }
    if (settings_.bookFileName.empty()) {
        showError(owner_, "eBook filename is invalid!");
        return false;
    }
    return true;
}

std::optional<std::string> CompileRun::readStub() {
    const auto stubPath = findIgnoringCase(hostFolder(), kStubName);
    if (!stubPath) return std::nullopt;
    auto stub = platform::readFileBytes(*stubPath);
    if (!stub || stub->size() > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return stub;
}

bool CompileRun::openOutput() {
    // A book GUID that is not in registry form gets a fresh one.
    const std::optional<platform::Guid> guid = platform::parseGuid(settings_.bookGuid);
    const platform::Guid* bookGuid = guid ? &*guid : nullptr;
    constexpr std::int32_t kDefaultCodec = -1;
    if (settings_.selfExecutable) {
        // Read before the output is created: a missing stub leaves an
        // earlier book untouched.
        const std::optional<std::string> stub = readStub();
        if (!stub) {
            showError(owner_, "Cannot open Lectorin.exe!");
            return false;
        }
        stubSize_ = stub->size();
        writerOpen_ = writer_.open(outputPath_, reinterpret_cast<const std::uint8_t*>(stub->data()),
                                   static_cast<std::uint32_t>(stub->size()), kDefaultCodec,
                                   bookGuid);
    } else {
        writerOpen_ = writer_.open(outputPath_, nullptr, 0, kDefaultCodec, bookGuid);
    }
    if (!writerOpen_) showError(owner_, formatMessage("Cannot open file %s for writing!", outputPath_));
    return writerOpen_;
}

std::int32_t CompileRun::countFiles(const FolderWalker& walker) {
    std::int32_t count = 0;
    walker.walk([&](const std::string&, const std::string&) {
        if (compiler_.cancelRequested()) return false;
        ++count;
        return true;
    });
    return count;
}

bool CompileRun::addFiles(const FolderWalker& walker) {
    std::optional<std::string> failure;
    // Step comes before the file is stored, in walk order, on this thread; a
    // file read ahead but never stepped is dropped.
    const auto add = [&](SourceFile& file) {
        if (compiler_.cancelRequested()) return false;
        sink_.Step(file.fullPath.c_str());
        failure = store(file);
        return !failure;
    };
    if (readAheadEnabled()) {
        ReadAheadWalk files(walker, kReadAheadBudget, kZpkMaxFileSize);
        while (std::optional<SourceFile> file = files.next()) {
            const bool goOn = add(*file);
            files.done(*file);
            if (!goOn) break;
        }
    } else {
        walker.walk([&](const std::string& fullPath, const std::string& bookPath) {
            SourceFile file{fullPath, bookPath};
            return add(file);
        });
    }
    return failure ? fail(*failure) : true;
}

std::optional<std::string> CompileRun::store(SourceFile& file) {
    // A file whose name or folder depth a book cannot carry, or that cannot
    // be opened or read (locked, vanished, unreadable), is left out without a
    // message.
    if (!zpkStorablePath(file.bookPath)) return std::nullopt;
    if (file.status == SourceFile::Status::NotRead) readSourceFile(file, kZpkMaxFileSize);
    switch (file.status) {
    case SourceFile::Status::Read:
        break;
    case SourceFile::Status::TooLarge:
        return formatMessage(kFileTooLargeMessage, file.fullPath);
    case SourceFile::Status::OutOfMemory:
        throw std::bad_alloc();
    default:
        return std::nullopt;
    }
    // The writer refuses a file only when the package can no longer be
    // trusted (a failed write or compression).
    if (!writer_.addFile(file.bookPath, file.bytes.get(), static_cast<std::uint32_t>(file.size))) {
        return formatMessage(kWriteFailedMessage, outputPath_);
    }
    return std::nullopt;
}

bool CompileRun::writeConfiguration() {
    const ReaderConfigResult configuration = buildReaderConfiguration(settings_);
    if (!configuration.ok()) return fail(configuration.message);
    for (const auto& [key, value] : configuration.entries) writer_.setConfigValue(key, value);
    return true;
}

void CompileRun::makeExecutable() {
    // Execute permission wherever read permission is granted. File systems
    // without permission bits refuse the change; the book is complete anyway.
    std::error_code error;
    const fs::perms current = fs::status(outputPath_, error).permissions();
    if (error) return;
    fs::perms execute = fs::perms::none;
    if ((current & fs::perms::owner_read) != fs::perms::none) execute |= fs::perms::owner_exec;
    if ((current & fs::perms::group_read) != fs::perms::none) execute |= fs::perms::group_exec;
    if ((current & fs::perms::others_read) != fs::perms::none) execute |= fs::perms::others_exec;
    fs::permissions(outputPath_, execute, fs::perm_options::add, error);
}

void CompileRun::replaceIcon() {
    if (!settings_.customIcon) return;
    const std::string iconFile = settings_.iconFile.empty()
                                     ? platform::combinePath(hostFolder(), kDefaultIconName)
                                     : settings_.iconFile;
    std::error_code error;
    if (!fs::exists(iconFile, error)) return;  // the book keeps the stub's icon
    if (!IconReplacer(owner_).replace(outputPath_, stubSize_, kBookIconId, iconFile, 0)) {
        showError(owner_, "Cannot set customized icon for your eBook!");
    }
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
