/*
 * Puts LZO1X behind the codec interface. createCodec initialises the library once per process
 * before handing out a codec; compress picks one of two algorithms by mode, and decompress reads
 * the output of both. The work area is kept between calls, so threads must not compress with one
 * codec at the same time.
 */
#include "package/zpk_codec.h"

#include <lzo/lzo1x.h>

#include <algorithm>
#include <mutex>
#include <new>

namespace package {

// For n = 1600 the two bounds are 1648 and 1767, so 1767 is returned.
std::uint64_t zpkCompressBound(std::uint64_t n) {
    const std::uint64_t houseRule = n + n / 100 + 32;
    const std::uint64_t lzoWorstCase = n + n / 16 + 64 + 3;
    return std::max(houseRule, lzoWorstCase);
}

namespace {

bool initialiseLzoOnce() {
    static std::once_flag once;
    static bool initialised = false;
    std::call_once(once, [] { initialised = lzo_init() == LZO_E_OK; });
    return initialised;
}

std::uint32_t workAreaSizeOf(std::int32_t mode) {
    switch (mode) {
    case kZpkModeFast: return LZO1X_1_MEM_COMPRESS;
    case kZpkModeBest: return LZO1X_999_MEM_COMPRESS;
    default: return 0;
    }
}

}  // namespace

ZpkLzoCodec::ZpkLzoCodec() = default;
ZpkLzoCodec::~ZpkLzoCodec() = default;

// The codec must have come from new and is gone after this call.
void ZpkLzoCodec::release() { delete this; }

void* ZpkLzoCodec::workAreaFor(std::uint32_t size) {
    if (workArea_ && workAreaSize_ == size) return workArea_.get();
    // Freed before the new allocation, so both areas are never held together; a failure leaves
    // null and size 0.
    workArea_.reset();
    workAreaSize_ = 0;
    workArea_.reset(new (std::nothrow) std::uint8_t[size]);
    if (workArea_) workAreaSize_ = size;
    return workArea_.get();
}

std::int32_t ZpkLzoCodec::compress(std::uint8_t* destination, std::uint32_t* destinationLength,
                                   const std::uint8_t* source, std::uint32_t sourceLength,
                                   std::int32_t mode) {
    const std::uint32_t workSize = workAreaSizeOf(mode);
    // The LZO compressors are not told the output's capacity, so worst-case room is required up
    // front.
    if (workSize == 0 || *destinationLength < zpkCompressBound(sourceLength)) {
        return kZpkCodecError;
    }
    void* workArea = workAreaFor(workSize);
    if (!workArea) return LZO_E_OUT_OF_MEMORY;

    lzo_uint written = 0;
    const int status =
        mode == kZpkModeFast
            ? lzo1x_1_compress(source, sourceLength, destination, &written, workArea)
            : lzo1x_999_compress(source, sourceLength, destination, &written, workArea);
    if (status == LZO_E_OK) *destinationLength = static_cast<std::uint32_t>(written);
    return status;
}

std::int32_t ZpkLzoCodec::decompress(std::uint8_t* destination, std::uint32_t* destinationLength,
                                     const std::uint8_t* source, std::uint32_t sourceLength) {
    // Capacity going in, bytes written coming out; the safe decoder fails rather than write past
    // it.
    lzo_uint expanded = *destinationLength;
    const int status = lzo1x_decompress_safe(source, sourceLength, destination, &expanded, nullptr);
    *destinationLength = static_cast<std::uint32_t>(expanded);
    return status;
}

// Null for an unknown kind, a failed library start or exhausted memory.
ZpkCodecPtr createCodec(std::int32_t kind) {
    if (kind != kZpkCodecLzo && kind != kZpkCodecDefault) return nullptr;
    if (!initialiseLzoOnce()) return nullptr;
    return ZpkCodecPtr(new (std::nothrow) ZpkLzoCodec());
}

}  // namespace package
