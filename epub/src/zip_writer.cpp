/*
 * Prepares the bytes of ZIP entries and writes them to an archive in two separate steps.
 * EntryCompressor turns plain bytes into a ZipEntry, deflated where that saves space and stored
 * otherwise, in a buffer the caller sizes with bound. ZipWriter puts those bytes into the archive
 * as they are, without compressing again. A writer comes from create, takes entries in the order
 * of the add calls and is finished by close, whose result tells whether the archive was completed;
 * the destructor closes too but drops that status.
 */
#include "epub/zip_writer.h"

#include <libdeflate.h>
#include <minizip/zip.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <new>
#include <utility>

namespace epub {

namespace {

// zip -6, the level `zip` itself uses by default.
constexpr int kDeflateLevel = 6;
// The general-purpose flag that marks an entry's name as UTF-8.
constexpr unsigned long kUtf8NameFlag = 0x800;

zip_fileinfo entryTime() {
    zip_fileinfo info{};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
    // std::tm counts years from 1900 and minizip takes them whole, so 124 becomes 2024. The month
    // needs no change, since both count it from 0.
    info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    return info;
}

}  // namespace

std::uint32_t crc32Of(std::string_view bytes) {
    return libdeflate_crc32(0, bytes.data(), bytes.size());
}

// A libdeflate compressor holds working memory that its calls overwrite, so one EntryCompressor
// must not serve two threads at once.
struct EntryCompressor::Impl {
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(kDeflateLevel);
    ~Impl() { libdeflate_free_compressor(compressor); }
};

EntryCompressor::EntryCompressor() : impl_(std::make_unique<Impl>()) {
    if (!impl_->compressor) throw std::bad_alloc();
}

EntryCompressor::~EntryCompressor() = default;

// At least the plain length, because compress copies the plain bytes into the same buffer when
// deflate does not help.
std::uint64_t EntryCompressor::bound(std::uint64_t plainLength) const {
    return std::max<std::uint64_t>(
        libdeflate_deflate_compress_bound(impl_->compressor, plainLength), plainLength);
}

ZipEntry EntryCompressor::compress(std::string_view plain, std::uint8_t* out) {
    ZipEntry entry;
    entry.crc32 = libdeflate_crc32(0, plain.data(), plain.size());
    entry.plainLength = plain.size();
    // Room for fewer bytes than the plain ones: deflate that saves nothing
    // fails, and the bytes are stored.
    const std::size_t deflated =
        plain.empty() ? 0
                      : libdeflate_deflate_compress(impl_->compressor, plain.data(), plain.size(),
                                                    out, plain.size() - 1);
    // Zero means empty input or no saving. A single byte leaves deflate a room of 0, so it is
    // stored.
    if (deflated > 0) {
        entry.deflated = true;
        entry.stored = {reinterpret_cast<const char*>(out), deflated};
    } else {
        std::memcpy(out, plain.data(), plain.size());
        entry.stored = {reinterpret_cast<const char*>(out), plain.size()};
    }
    return entry;
}

platform::Expected<ZipWriter> ZipWriter::create(const std::string& path) {
    void* zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return platform::Failure{"cannot create " + path};
    return ZipWriter(zip, path);
}

ZipWriter::~ZipWriter() {
    if (zip_) zipClose(static_cast<zipFile>(zip_), nullptr);
}

ZipWriter::ZipWriter(ZipWriter&& other) noexcept
    : zip_(std::exchange(other.zip_, nullptr)), path_(std::move(other.path_)) {}

platform::Expected<void> ZipWriter::add(const std::string& name, const ZipEntry& entry) {
    const zip_fileinfo info = entryTime();
    const int method = entry.deflated ? Z_DEFLATED : 0;
    // No extra fields and no ZIP64 record: an EPUB's mimetype entry must
    // start at a fixed offset, and reading systems expect plain entries.
    const bool large = entry.plainLength >= 0xFFFFFFFFu || entry.stored.size() >= 0xFFFFFFFFu;
    // Raw mode (the 1 after the level) makes minizip take the bytes as already compressed. It
    // cannot work out the plain length and CRC from them, so zipCloseFileInZipRaw64 gets both from
    // the entry.
    int status =
        zipOpenNewFileInZip4_64(static_cast<zipFile>(zip_), name.c_str(), &info, nullptr, 0,
                                nullptr, 0, nullptr, method, kDeflateLevel, 1, -MAX_WBITS, 8,
                                Z_DEFAULT_STRATEGY, nullptr, 0, 0, kUtf8NameFlag, large ? 1 : 0);
    if (status == ZIP_OK && !entry.stored.empty()) {
        status = zipWriteInFileInZip(static_cast<zipFile>(zip_), entry.stored.data(),
                                     static_cast<unsigned>(entry.stored.size()));
    }
    if (status == ZIP_OK) {
        status = zipCloseFileInZipRaw64(static_cast<zipFile>(zip_), entry.plainLength, entry.crc32);
    }
    if (status != ZIP_OK) return platform::Failure{"cannot write " + name + " to " + path_};
    return {};
}

platform::Expected<void> ZipWriter::close() {
    // zip_ is emptied before the result is known, so the destructor does not close the handle a
    // second time, even after a failure.
    const int status = zipClose(static_cast<zipFile>(std::exchange(zip_, nullptr)), nullptr);
    if (status != ZIP_OK) return platform::Failure{"cannot write " + path_};
    return {};
}

}  // namespace epub
