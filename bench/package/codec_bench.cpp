// ZpkLzoCodec against the same liblzo2 calls made directly, on the same
// input and buffers, in the same run: the codec layer must cost nothing
// measurable (within 3%).
#include "bench_input.h"

#include "package/zpk_codec.h"

#include <benchmark/benchmark.h>
#include <lzo/lzo1x.h>

#include <algorithm>
#include <memory>
#include <vector>

using package::createCodec;
using package::kZpkCodecDefault;
using package::kZpkModeBest;
using package::kZpkModeFast;
using package::ZpkCodecPtr;
using package::zpkCompressBound;

namespace {

// 1 MiB, 1,048,576 bytes, which fits the codec's 32-bit lengths.
constexpr std::size_t kBlockSize = 1 << 20;

// Input and buffers for one benchmark, allocated before its timed loop. The fixed seed gives every
// benchmark the same text, so the codec and the direct calls work on identical bytes.
struct Block {
    std::string raw = htmlText(kBlockSize, 42);
    // Sized for the worst case, since data that does not compress can come out longer than it went
    // in. The vector is spelt out because braces around the size would be read as a list of
    // elements.
    std::vector<std::uint8_t> stream = std::vector<std::uint8_t>(zpkCompressBound(kBlockSize));
    // The used part of `stream`, which itself keeps its full size. Stays 0 unless compressedBlock
    // has filled the block.
    std::uint32_t streamLength = 0;
    std::vector<std::uint8_t> expanded = std::vector<std::uint8_t>(kBlockSize);

    const std::uint8_t* rawBytes() const {
        return reinterpret_cast<const std::uint8_t*>(raw.data());
    }
};

void BM_ZpkCodecCompress(benchmark::State& state) {
    const auto mode = static_cast<std::int32_t>(state.range(0));
    Block block;
    ZpkCodecPtr codec = createCodec(kZpkCodecDefault);
    for (auto _ : state) {
        // Goes in as the room in the buffer and comes back as the compressed size, so it is set
        // anew each pass; otherwise the second pass would offer only the first one's result as
        // room.
        auto length = static_cast<std::uint32_t>(block.stream.size());
        if (codec->compress(block.stream.data(), &length, block.rawBytes(), kBlockSize, mode) !=
            0) {
            state.SkipWithError("compress failed");
        }
        benchmark::DoNotOptimize(length);
    }
    // Counts uncompressed bytes, here and in the other three benchmarks, so the rates can be
    // compared whatever the compression ratio.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBlockSize));
}

void BM_LzoDirectCompress(benchmark::State& state) {
    const bool best = state.range(0) == kZpkModeBest;
    Block block;
    lzo_init();
    // The two compressors need work areas of different sizes. Allocating once outside the loop
    // keeps that cost out of the direct figures.
    std::vector<std::uint8_t> workArea(best ? LZO1X_999_MEM_COMPRESS : LZO1X_1_MEM_COMPRESS);
    for (auto _ : state) {
        // Output only: these LZO compressors are not told how much room there is, so the size of
        // `stream` has to cover the worst case.
        lzo_uint length = 0;
        const int status = best ? lzo1x_999_compress(block.rawBytes(), kBlockSize,
                                                     block.stream.data(), &length, workArea.data())
                                : lzo1x_1_compress(block.rawBytes(), kBlockSize,
                                                   block.stream.data(), &length, workArea.data());
        if (status != LZO_E_OK) state.SkipWithError("compress failed");
        benchmark::DoNotOptimize(length);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBlockSize));
}

// A block compressed once in `mode`, for the expansion benchmarks.
Block compressedBlock(std::int32_t mode) {
    Block block;
    ZpkCodecPtr codec = createCodec(kZpkCodecDefault);
    auto length = static_cast<std::uint32_t>(block.stream.size());
    codec->compress(block.stream.data(), &length, block.rawBytes(), kBlockSize, mode);
    // After the call `length` holds the compressed size, which the decompressors need because
    // `stream.size()` is still the upper bound.
    block.streamLength = length;
    return block;
}

void BM_ZpkCodecDecompress(benchmark::State& state) {
    Block block = compressedBlock(static_cast<std::int32_t>(state.range(0)));
    // A different codec object from the one that compressed the block, and it is not told the
    // mode: the stream alone is enough to expand it.
    ZpkCodecPtr codec = createCodec(kZpkCodecDefault);
    for (auto _ : state) {
        auto length = static_cast<std::uint32_t>(kBlockSize);
        if (codec->decompress(block.expanded.data(), &length, block.stream.data(),
                              block.streamLength) != 0) {
            state.SkipWithError("decompress failed");
        }
        benchmark::DoNotOptimize(length);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBlockSize));
}

void BM_LzoDirectDecompress(benchmark::State& state) {
    // The stream comes from the codec, not from a direct LZO call, so both decompression
    // benchmarks expand the same bytes. This relies on the codec adding no framing of its own
    // around the LZO1X data.
    Block block = compressedBlock(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        // Read as the room in `expanded` and overwritten with the expanded size, hence the reset
        // each pass. LZO needs no work memory to expand, so the last argument is null.
        lzo_uint length = kBlockSize;
        if (lzo1x_decompress_safe(block.stream.data(), block.streamLength, block.expanded.data(),
                                  &length, nullptr) != LZO_E_OK) {
            state.SkipWithError("decompress failed");
        }
        benchmark::DoNotOptimize(length);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBlockSize));
}

// The fastest repetition: on a shared machine the least disturbed one.
double fastest(const std::vector<double>& times) {
    // Needs at least one time, because the result of min_element is dereferenced. Times of 5.1,
    // 4.8 and 6.0 give 4.8.
    return *std::min_element(times.begin(), times.end());
}

// Arg: the compression mode (0 fast speed, 1 better ratio). Compare the pairs
// from one run with --benchmark_repetitions and random interleaving.
void codecArgs(benchmark::internal::Benchmark* bench) {
    // Runs each benchmark once per mode and adds a "min" row to the aggregates reported for
    // repeated runs.
    bench->Arg(kZpkModeFast)->Arg(kZpkModeBest)->ComputeStatistics("min", fastest);
}

}  // namespace

BENCHMARK(BM_ZpkCodecCompress)->Apply(codecArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LzoDirectCompress)->Apply(codecArgs)->Unit(benchmark::kMillisecond);
// Expansion is reported in microseconds and compression in milliseconds, so compare figures within
// a pair, not across the two.
BENCHMARK(BM_ZpkCodecDecompress)->Apply(codecArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LzoDirectDecompress)->Apply(codecArgs)->Unit(benchmark::kMicrosecond);
