// ZpkWriter on many small files: a book of 10,000 files in 100 folders, and
// one folder of up to 100,000 files, whose total time must grow near-linearly
// with the number of files (the per-folder name index keeps adding O(1)).
#include "bench_input.h"

#include "package/zpk_writer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

using package::kZpkCodecDefault;
using package::kZpkModeFast;
using package::ZpkWriter;

namespace {

const platform::Guid kGuid{
    0x11223344, 0x5566, 0x4788, {0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0}};

std::string scratchPackage() {
    return (std::filesystem::temp_directory_path() / "qb-package-bench.ebk").string();
}

// Writes one package of `paths`, each holding a copy of `content` (the writer
// masks its input in place, so every file gets a fresh copy).
void writePackage(benchmark::State& state, const std::vector<std::string>& paths,
                  const std::string& content) {
    ZpkWriter writer;
    writer.setCompressionMode(kZpkModeFast);
    if (!writer.open(scratchPackage(), nullptr, 0, kZpkCodecDefault, &kGuid)) {
        state.SkipWithError("cannot open the package");
        return;
    }
    std::string buffer;
    for (const std::string& path : paths) {
        buffer = content;
        writer.addFile(path, reinterpret_cast<std::uint8_t*>(buffer.data()),
                       static_cast<std::uint32_t>(buffer.size()));
    }
    if (!writer.close()) state.SkipWithError("cannot write the package");
}

void BM_WriteBookOfSmallFiles(benchmark::State& state) {
    const auto files = static_cast<int>(state.range(0));
    std::vector<std::string> paths;
    for (int i = 0; i < files; ++i) {
        paths.push_back("\\chapter" + std::to_string(i % 100) + "\\page" + std::to_string(i) +
                        ".htm");
    }
    const std::string content = htmlText(2000, 7);
    for (auto _ : state) writePackage(state, paths, content);
    state.counters["files/s"] = benchmark::Counter(static_cast<double>(files) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
    std::filesystem::remove(scratchPackage());
}

void BM_WriteOneFolder(benchmark::State& state) {
    const auto files = static_cast<int>(state.range(0));
    std::vector<std::string> paths;
    for (int i = 0; i < files; ++i) paths.push_back("\\big\\file" + std::to_string(i) + ".txt");
    const std::string content = htmlText(100, 9);
    for (auto _ : state) writePackage(state, paths, content);
    state.SetComplexityN(files);
    state.counters["files/s"] = benchmark::Counter(static_cast<double>(files) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
    std::filesystem::remove(scratchPackage());
}

}  // namespace

BENCHMARK(BM_WriteBookOfSmallFiles)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteOneFolder)
    ->Arg(12'500)
    ->Arg(25'000)
    ->Arg(50'000)
    ->Arg(100'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
