#pragma once
// ZpkCodec: compresses and expands the blocks of a package. The one codec is
// ZpkLzoCodec, whose stream format is LZO1X (liblzo2).

#include <cstdint>
#include <memory>

namespace package {

// Codec kinds as stored in the package header.
inline constexpr std::int32_t kZpkCodecDefault = -1;  // the LZO1X codec
inline constexpr std::int32_t kZpkCodecLzo = 2;

// Compression modes: the project's "fast speed" and "better ratio".
inline constexpr std::int32_t kZpkModeFast = 0;  // LZO1X-1
inline constexpr std::int32_t kZpkModeBest = 1;  // LZO1X-999

// Status of a compression with an unknown mode, or a destination too small
// for the worst case.
inline constexpr std::int32_t kZpkCodecError = -1;

// The destination size that no input of n bytes can overrun: the larger of
// n + n/100 + 32 and LZO1X's documented worst case n + n/16 + 64 + 3.
std::uint64_t zpkCompressBound(std::uint64_t n);

class ZpkCodec {
public:
    // Compresses `source` into `destination`, whose size the caller passes in
    // *destinationLength (at least zpkCompressBound(sourceLength)); on return
    // it holds the stream length. 0 on success; a negative status (LZO's, or
    // kZpkCodecError) leaves the destination unusable.
    virtual std::int32_t compress(std::uint8_t* destination, std::uint32_t* destinationLength,
                                  const std::uint8_t* source, std::uint32_t sourceLength,
                                  std::int32_t mode) = 0;
    // Expands one stream with the bounds-checking decoder: *destinationLength
    // is the destination's size in, the expanded length out. Negative on a
    // damaged stream, which never reads or writes out of bounds. Uses no
    // state of the codec, so it may run on several threads at once.
    virtual std::int32_t decompress(std::uint8_t* destination, std::uint32_t* destinationLength,
                                    const std::uint8_t* source, std::uint32_t sourceLength) = 0;
    virtual std::int32_t kind() const = 0;
    // Destroys the codec and its work area.
    virtual void release() = 0;

protected:
    virtual ~ZpkCodec() = default;
};

class ZpkLzoCodec final : public ZpkCodec {
public:
    ZpkLzoCodec();
    ZpkLzoCodec(const ZpkLzoCodec&) = delete;
    ZpkLzoCodec& operator=(const ZpkLzoCodec&) = delete;

    std::int32_t compress(std::uint8_t* destination, std::uint32_t* destinationLength,
                          const std::uint8_t* source, std::uint32_t sourceLength,
                          std::int32_t mode) override;
    std::int32_t decompress(std::uint8_t* destination, std::uint32_t* destinationLength,
                            const std::uint8_t* source, std::uint32_t sourceLength) override;
    std::int32_t kind() const override { return kZpkCodecLzo; }
    void release() override;

private:
    ~ZpkLzoCodec() override;
    // The work area of the mode's compressor, allocated once and kept while
    // the mode stays the same; null when out of memory.
    void* workAreaFor(std::uint32_t size);

    std::unique_ptr<std::uint8_t[]> workArea_;
    std::uint32_t workAreaSize_ = 0;
};

struct ZpkCodecRelease {
    void operator()(ZpkCodec* codec) const { codec->release(); }
};
using ZpkCodecPtr = std::unique_ptr<ZpkCodec, ZpkCodecRelease>;

// A new codec of that kind (2 or -1), or null. The first creation in the
// process initialises the LZO library; null also when it refused.
ZpkCodecPtr createCodec(std::int32_t kind);

}  // namespace package
