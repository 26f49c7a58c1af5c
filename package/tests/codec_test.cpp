/*
 * Checks the codec by itself, without a package around it: which kinds exist, how large a
 * destination must be, that both modes restore their input, and how bad input fails. The
 * compress() and expand() helpers wrap the calls, in which the length argument goes in as the room
 * available and comes out as the bytes produced. The failure tests call the codec directly,
 * because they need destinations the helpers would not build. Fill patterns in those buffers
 * reveal writes where none belong.
 */
#include "package/zpk_codec.h"
#include "package/zpk_format.h"
#include "package_test_support.h"

#include <gtest/gtest.h>

#include <vector>

using namespace package;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes toBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Compresses into a destination of the house bound; the stream, or empty on
// failure (the status is checked by the caller through `status`).
Bytes compress(ZpkCodec& codec, const Bytes& input, std::int32_t mode, std::int32_t* status) {
    Bytes stream(zpkCompressBound(input.size()));
    auto length = static_cast<std::uint32_t>(stream.size());
    *status = codec.compress(stream.data(), &length, input.data(),
                             static_cast<std::uint32_t>(input.size()), mode);
    // Cuts the buffer from the bound down to the bytes produced, or to nothing on failure, so that
    // no leftover bytes pass for a stream.
    stream.resize(*status == 0 ? length : 0);
    return stream;
}

// Needs the exact raw length, since the stream alone does not tell it. A mismatch is recorded as a
// failure but the bytes are still returned for the caller to compare.
Bytes expand(ZpkCodec& codec, const Bytes& stream, std::size_t rawLength) {
    Bytes raw(rawLength);
    auto length = static_cast<std::uint32_t>(raw.size());
    EXPECT_EQ(codec.decompress(raw.data(), &length, stream.data(),
                               static_cast<std::uint32_t>(stream.size())),
              0);
    EXPECT_EQ(length, rawLength);
    return raw;
}

TEST(ZpkCodecTest, CreatesCodecsOnlyForTheLzoKinds) {
    const struct {
        std::int32_t kind;
        bool exists;
    } cases[] = {{2, true}, {-1, true}, {0, false}, {1, false}, {3, false}, {-2, false}};
    for (const auto& c : cases) {
        ZpkCodecPtr codec = createCodec(c.kind);
        EXPECT_EQ(codec != nullptr, c.exists) << "kind " << c.kind;
        if (codec) {
            // Kind -1 is accepted as an alias, and the codec made from it reports kind 2.
            EXPECT_EQ(codec->kind(), 2);
        }
    }
}

TEST(ZpkCodecTest, DestinationBoundCoversLzoWorstCase) {
    EXPECT_EQ(zpkCompressBound(0), 67u);
    // The bound is n + n/16 + 67, and 1600 / 16 = 100.
    EXPECT_EQ(zpkCompressBound(1600), 1600u + 100 + 67);
    // Larger than the house rule n + n/100 + 32 for every size.
    EXPECT_GE(zpkCompressBound(1'000'000), 1'000'000u + 10'000 + 32);
    // The sum is 4,563,402,817, beyond 32 bits, so the bound must be computed in 64 bits for
    // callers to be able to notice the overflow.
    EXPECT_EQ(zpkCompressBound(0xFFFFFFFFull), 0xFFFFFFFFull + 0xFFFFFFFFull / 16 + 67);
}

TEST(ZpkCodecTest, RoundTripsBlocksInBothModes) {
    // Ranges from a single byte, through a long run with a distinct tail, to 1 MiB of random bytes
    // that hardly compress and 1 MiB of one repeated byte.
    const std::vector<Bytes> inputs = {
        toBytes("x"),
        toBytes("Hello, ZPK!\r\n"),  // 13 bytes
        toBytes(std::string(5000, 'a') + "<html><body>tail</body></html>"),
        toBytes(pkgtest::randomBytes(1 << 20, 7)),
        Bytes(1 << 20, 0x42),
    };
    ZpkCodecPtr codec = createCodec(kZpkCodecDefault);
    for (std::int32_t mode : {kZpkModeFast, kZpkModeBest}) {
        for (const Bytes& input : inputs) {
            std::int32_t status = -100;
            const Bytes stream = compress(*codec, input, mode, &status);
            // Stops the test here because a failed compression returns an empty stream, which
            // would make the round trip below meaningless.
            ASSERT_EQ(status, 0) << "mode " << mode << ", " << input.size() << " bytes";
            EXPECT_EQ(expand(*codec, stream, input.size()), input)
                << "mode " << mode << ", " << input.size() << " bytes";
        }
    }
}

// Random bytes hold next to no repeats, so the stream must come out longer than the input.
TEST(ZpkCodecTest, IncompressibleInputGrowsSlightlyWithinTheBound) {
    const Bytes input = toBytes(pkgtest::randomBytes(1 << 20, 11));
    ZpkCodecPtr codec = createCodec(kZpkCodecLzo);
    for (std::int32_t mode : {kZpkModeFast, kZpkModeBest}) {
        std::int32_t status = -100;
        const Bytes stream = compress(*codec, input, mode, &status);
        ASSERT_EQ(status, 0);
        EXPECT_GT(stream.size(), input.size());
        // For 1 MiB this allows 1,048,576 + 10,485 + 32 = 1,059,093 bytes, tighter than the
        // 1,114,179 that zpkCompressBound() reserves.
        EXPECT_LE(stream.size(), input.size() + input.size() / 100 + 32);
    }
}

// The reader refuses raw lengths above stored * 256 + 64: the most
// repetitive input LZO1X can get must stay below that bound in both modes.
TEST(ZpkCodecTest, RepetitiveInputShrinksButStaysWithinTheReadersExpansionBound) {
    ZpkCodecPtr codec = createCodec(kZpkCodecLzo);
    // The larger size shows whether the ratio still holds when fixed overhead no longer matters.
    for (std::size_t size : {std::size_t{1} << 20, std::size_t{16} << 20}) {
        const Bytes input(size, 0x00);
        for (std::int32_t mode : {kZpkModeFast, kZpkModeBest}) {
            std::int32_t status = -100;
            const Bytes stream = compress(*codec, input, mode, &status);
            ASSERT_EQ(status, 0);
            // Together with the next check this brackets the result: with the factor 256 and slack
            // 64, 1 MiB of zeros must take between 4,096 and 10,484 bytes.
            EXPECT_LT(stream.size(), size / 100) << "mode " << mode;
            EXPECT_LE(size, stream.size() * kZpkMaxExpansion + kZpkExpansionSlack)
                << "mode " << mode << ", " << size << " bytes into " << stream.size();
        }
    }
}

TEST(ZpkCodecTest, UnknownModeFailsAndTouchesNothing) {
    ZpkCodecPtr codec = createCodec(kZpkCodecDefault);
    const Bytes input = toBytes("some bytes to compress");
    // The fill value makes a stray write visible; an untouched buffer still holds only 0xEE, and
    // the length must also keep its old value.
    Bytes destination(zpkCompressBound(input.size()), 0xEE);
    auto length = static_cast<std::uint32_t>(destination.size());
    EXPECT_EQ(codec->compress(destination.data(), &length, input.data(),
                              static_cast<std::uint32_t>(input.size()), 2),
              -1);
    EXPECT_EQ(length, destination.size());
    EXPECT_EQ(destination, Bytes(destination.size(), 0xEE));
}

TEST(ZpkCodecTest, RefusesADestinationBelowTheBound) {
    ZpkCodecPtr codec = createCodec(kZpkCodecDefault);
    const Bytes input = toBytes(pkgtest::randomBytes(4096, 3));
    // 4,096 bytes of room against a bound of 4,096 + 256 + 67 = 4,419. Random input cannot be
    // counted on to shrink, so the codec has to report an error.
    Bytes destination(input.size());  // room for the input, not its worst case
    auto length = static_cast<std::uint32_t>(destination.size());
    EXPECT_LT(codec->compress(destination.data(), &length, input.data(),
                              static_cast<std::uint32_t>(input.size()), kZpkModeFast),
              0);
}

TEST(ZpkCodecTest, TruncatedStreamFailsWithoutWritingPastTheDestination) {
    ZpkCodecPtr codec = createCodec(kZpkCodecDefault);
    const Bytes input = toBytes(pkgtest::randomBytes(10'000, 5));
    std::int32_t status = -100;
    Bytes stream = compress(*codec, input, kZpkModeBest, &status);
    ASSERT_EQ(status, 0);
    // Half a stream lacks its end, so decompression must report an error rather than a short
    // result.
    stream.resize(stream.size() / 2);

    constexpr std::size_t kGuard = 256;
    Bytes destination(input.size() + kGuard, 0xCC);
    // Announces only the input's size, not the guard behind it, so a write past the stated room
    // lands in memory the test owns and can inspect.
    auto length = static_cast<std::uint32_t>(input.size());
    EXPECT_LT(codec->decompress(destination.data(), &length, stream.data(),
                                static_cast<std::uint32_t>(stream.size())),
              0);
    EXPECT_EQ(Bytes(destination.end() - kGuard, destination.end()), Bytes(kGuard, 0xCC));
}

TEST(ZpkCodecTest, StreamLongerThanItsDestinationFailsWithoutOverrun) {
    ZpkCodecPtr codec = createCodec(kZpkCodecDefault);
    const Bytes input(50'000, 'z');
    std::int32_t status = -100;
    const Bytes stream = compress(*codec, input, kZpkModeFast, &status);
    ASSERT_EQ(status, 0);

    constexpr std::size_t kGuard = 256;
    Bytes destination(1000 + kGuard, 0xCC);
    // The stream expands to 50,000 bytes but only 1,000 are offered. The buffer has 1,256, and its
    // last 256 must still read 0xCC afterwards.
    std::uint32_t length = 1000;  // a raw length that lies about the stream
    EXPECT_LT(codec->decompress(destination.data(), &length, stream.data(),
                                static_cast<std::uint32_t>(stream.size())),
              0);
    EXPECT_EQ(Bytes(destination.end() - kGuard, destination.end()), Bytes(kGuard, 0xCC));
}

}  // namespace
