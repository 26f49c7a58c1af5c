#include "source_files.h"

#include "file_handle.h"

#include <cstdio>
#include <new>

namespace engine {

namespace {

// Unbuffered: the whole file goes straight into the caller's buffer.
FileHandle openWhole(const std::string& path) {
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (file) std::setvbuf(file.get(), nullptr, _IONBF, 0);
    return file;
}

struct OpenSource {
    FileHandle handle;
    std::uint64_t size = 0;
};

// Opens the file and notes its length in `file`; nullopt (with the status
// set) when it cannot be opened or is too large.
std::optional<OpenSource> openSource(SourceFile& file, std::uint64_t sizeLimit) {
    file.status = SourceFile::Status::Unreadable;
    FileHandle handle = openWhole(file.fullPath);
    const std::optional<std::uint64_t> size = handle ? lengthOf(handle.get()) : std::nullopt;
    if (!size) return std::nullopt;
    if (*size > sizeLimit) {
        file.status = SourceFile::Status::TooLarge;
        return std::nullopt;
    }
    file.size = *size;
    return OpenSource{std::move(handle), *size};
}

void readOpenSource(SourceFile& file, OpenSource& source) {
    if (source.size > 0) {
        file.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(source.size);
        if (std::fread(file.bytes.get(), 1, source.size, source.handle.get()) != source.size) {
            file.bytes.reset();
            return;
        }
    }
    file.status = SourceFile::Status::Read;
}

}  // namespace

void readSourceFile(SourceFile& file, std::uint64_t sizeLimit) {
    if (auto source = openSource(file, sizeLimit)) readOpenSource(file, *source);
}

ReadAheadWalk::ReadAheadWalk(const FolderWalker& walker, std::uint64_t budget,
                             std::uint64_t sizeLimit)
    : budget_(budget), sizeLimit_(sizeLimit), worker_([this, &walker] { run(walker); }) {}

ReadAheadWalk::~ReadAheadWalk() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

std::optional<SourceFile> ReadAheadWalk::next() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !ready_.empty() || walkOver_; });
    if (ready_.empty()) return std::nullopt;
    SourceFile file = std::move(ready_.front());
    ready_.pop_front();
    return file;
}

void ReadAheadWalk::done(const SourceFile& file) {
    {
        const std::lock_guard lock(mutex_);
        bytesHeld_ -= file.size;
    }
    changed_.notify_all();
}

bool ReadAheadWalk::reserve(std::uint64_t size) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] {
        return stopping_ || bytesHeld_ == 0 || bytesHeld_ + size <= budget_;
    });
    if (stopping_) return false;
    bytesHeld_ += size;
    return true;
}

void ReadAheadWalk::run(const FolderWalker& walker) {
    walker.walk([this](const std::string& fullPath, const std::string& bookPath) {
        SourceFile file{fullPath, bookPath};
        std::optional<OpenSource> source = openSource(file, sizeLimit_);
        // Room is made before reading, so no more than the budget is ever
        // held in memory.
        if (!reserve(file.size)) return false;
        if (source) {
            try {
                readOpenSource(file, *source);
            } catch (const std::bad_alloc&) {
                file.status = SourceFile::Status::OutOfMemory;
            }
        }
        {
            const std::lock_guard lock(mutex_);
            ready_.push_back(std::move(file));
        }
        changed_.notify_all();
        return true;
    });
    {
        const std::lock_guard lock(mutex_);
        walkOver_ = true;
    }
    changed_.notify_all();
}

}  // namespace engine
