#pragma once
// CompileRun: one run of the compile pipeline, from validating the settings
// to the finished book.

#include "book_compiler.h"
#include "folder_walker.h"
#include "source_files.h"

#include "package/zpk_writer.h"
#include "platform/expected.h"
#include "platform/file_io.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class CompileRun {
public:
    CompileRun(BookCompiler& compiler, IQBProgressSink& sink);
    CompileRun(const CompileRun&) = delete;
    CompileRun& operator=(const CompileRun&) = delete;

    // True on success (including a source folder without files, which leaves
    // no book). Every failure has been shown and leaves no output file; a
    // book already at the output path is replaced only by a complete one.
    bool run();

private:
    bool validateSettings();
    // Creates the new book beside the output path and opens the writer on it.
    bool openOutput();
    // The reader stub's bytes, or the message that ends the compilation.
    platform::Expected<std::string> readStub();
    // Lists the source folder once into walked_ and counts its files.
    // Nullopt when the walk met a problem that ends the compilation (shown).
    std::optional<std::int32_t> walkSource(const FolderWalker& walker);
    // Packs the files walked, in walk order. False when a failure stopped
    // the pass (already shown).
    bool addFiles();
    // Notes a file that could not be read as left out. Fails with the message
    // that must end the compilation (a file too large).
    platform::Expected<void> noteUnread(const SourceFile& file);
    // Writes the record of a read file (nullopt: it could not be made), or
    // notes a file that could not be read. Fails with the message that must
    // end the compilation.
    platform::Expected<void> store(const SourceFile& file, std::optional<std::string_view> record);
    bool writeConfiguration();
    void makeExecutable();
    // False when the icon asked for could not be applied (and said so).
    bool replaceIcon();
    // One message naming every file that was left out, if any.
    void reportLeftOut();
    // Closes the writer if it is open; false when the package could not be
    // completed.
    bool closeWriter();
    // Closes the writer if it is open, shows `message`; returns false.
    bool fail(const std::string& message);

    BookCompiler& compiler_;
    CompileSettings& settings_;
    IQBProgressSink& sink_;
    const platform::WindowHandle owner_;
    std::string outputPath_;
    // The bytes of the reader stub at the start of a self-executing book.
    std::uint64_t stubSize_ = 0;
    // What the walk met, in its order: the files to pack and the problems
    // to name. Each file's paths are handed on when it is packed.
    struct FoundFile {
        std::string fullPath;
        std::string bookPath;
    };
    using WalkEvent = std::variant<FoundFile, WalkProblem>;
    std::deque<WalkEvent> walked_;
    // Files found but not packed, each with the reason.
    std::vector<std::string> leftOut_;
    // The book being made, beside the output path until it is complete.
    // Declared before the writer: the writer closes the file before an
    // unfinished book is removed.
    std::optional<platform::PendingFile> book_;
    package::ZpkWriter writer_;
    bool writerOpen_ = false;
};

}  // namespace engine
