#pragma once
// CompileRun: one run of the compile pipeline, from validating the settings
// to the finished book.

#include "book_compiler.h"
#include "folder_walker.h"
#include "output_guard.h"
#include "source_files.h"

#include "package/zpk_writer.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class CompileRun {
public:
    CompileRun(BookCompiler& compiler, IQBProgressSink& sink);
    CompileRun(const CompileRun&) = delete;
    CompileRun& operator=(const CompileRun&) = delete;

    // True on success (including a source folder without files, which leaves
    // no book). Every failure has been shown and leaves no output file.
    bool run();

private:
    bool validateSettings();
    bool openOutput();
    std::optional<std::string> readStub();
    std::int32_t countFiles(const FolderWalker& walker);
    // False when a failure stopped the pass (already reported).
    bool addFiles(const FolderWalker& walker);
    // Reads the file unless it was read ahead, and adds it to the book. The
    // failure that must end the compilation, or nullopt when the file was
    // added or left out.
    std::optional<std::string> store(SourceFile& file);
    bool writeConfiguration();
    void makeExecutable();
    void replaceIcon();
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
    // Declared before the writer: the writer closes its file before the
    // guard removes it.
    OutputGuard guard_;
    package::ZpkWriter writer_;
    bool writerOpen_ = false;
};

}  // namespace engine
