#include "source_files.h"

#include <new>

namespace engine {

namespace {

// A batch is handed to a worker once it holds this many bytes or files.
constexpr std::uint64_t kBatchBytes = 1 << 20;
constexpr std::size_t kBatchFiles = 128;
// Files added and not handed back, each holding a descriptor until a worker
// has read it: well below the usual limit of 1024 open files.
constexpr std::size_t kFilesHeld = 4 * kBatchFiles;

}  // namespace

void openSourceFile(SourceFile& file, std::uint64_t sizeLimit) {
    platform::OpenFailure why{};
    file.handle = platform::RegularFile::open(file.fullPath, &why);
    if (!file.handle) {
        file.status = why == platform::OpenFailure::notRegular ? SourceFile::Status::NotRegular
                                                               : SourceFile::Status::Unreadable;
        return;
    }
    file.size = file.handle->size();
    if (file.size > sizeLimit) {
        file.handle.reset();
        file.status = SourceFile::Status::TooLarge;
        return;
    }
    file.status = SourceFile::Status::Open;
    if (file.size == 0) readSourceFile(file);
}

void readSourceFile(SourceFile& file) {
    if (file.size > 0) {
        file.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(file.size);
        if (!file.handle->read(file.bytes.get(), file.size)) file.bytes.reset();
    }
    file.handle.reset();
    file.status =
        file.size == 0 || file.bytes ? SourceFile::Status::Read : SourceFile::Status::Unreadable;
}

RecordPool::RecordPool(int workers, std::int32_t codecKind, std::int32_t mode, std::uint64_t budget)
    : codecKind_(codecKind), mode_(mode), budget_(budget) {
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { run(); });
}

RecordPool::~RecordPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workReady_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

bool RecordPool::add(SourceFile file, const Consumer& consumer) {
    // Room first: the files held may pass the budget only when this one is
    // the only file held.
    const auto full = [&] {
        return filesHeld_ >= kFilesHeld || (bytesHeld_ > 0 && bytesHeld_ + file.size > budget_);
    };
    if (full()) {
        submit();
        while (full()) {
            if (!handBackOldest(consumer)) return false;
        }
    }
    if (!filling_) filling_ = std::make_unique<Batch>();
    bytesHeld_ += file.size;
    ++filesHeld_;
    filling_->bytes += file.size;
    filling_->files.push_back(std::move(file));
    if (filling_->bytes >= kBatchBytes || filling_->files.size() >= kBatchFiles) submit();
    while (oldestDone()) {
        if (!handBackOldest(consumer)) return false;
    }
    return true;
}

bool RecordPool::finish(const Consumer& consumer) {
    submit();
    while (!inOrder_.empty()) {
        if (!handBackOldest(consumer)) return false;
    }
    return true;
}

void RecordPool::submit() {
    if (!filling_) return;
    Batch* batch = filling_.get();
    inOrder_.push_back(std::move(filling_));
    {
        const std::lock_guard lock(mutex_);
        waiting_.push_back(batch);
    }
    workReady_.notify_one();
}

bool RecordPool::oldestDone() {
    if (inOrder_.empty()) return false;
    const std::lock_guard lock(mutex_);
    return inOrder_.front()->done;
}

bool RecordPool::handBackOldest(const Consumer& consumer) {
    const std::unique_ptr<Batch> batch = std::move(inOrder_.front());
    inOrder_.pop_front();
    {
        std::unique_lock lock(mutex_);
        batchDone_.wait(lock, [&] { return batch->done; });
    }
    bytesHeld_ -= batch->bytes;
    filesHeld_ -= batch->files.size();
    if (batch->outOfMemory) throw std::bad_alloc();
    std::size_t start = 0;
    for (std::size_t i = 0; i < batch->files.size(); ++i) {
        const std::string_view record =
            std::string_view(batch->records).substr(start, batch->ends[i] - start);
        start = batch->ends[i];
        if (!consumer(batch->files[i],
                      batch->failed[i] ? std::nullopt : std::optional<std::string_view>(record))) {
            return false;
        }
    }
    return true;
}

void RecordPool::run() {
    package::ZpkRecordCompressor compressor(codecKind_);
    for (;;) {
        Batch* batch = nullptr;
        {
            std::unique_lock lock(mutex_);
            workReady_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (stopping_) return;
            batch = waiting_.front();
            waiting_.pop_front();
        }
        makeRecords(*batch, compressor);
        {
            const std::lock_guard lock(mutex_);
            batch->done = true;
        }
        batchDone_.notify_all();
    }
}

void RecordPool::makeRecords(Batch& batch, package::ZpkRecordCompressor& compressor) const {
    try {
        for (SourceFile& file : batch.files) {
            if (file.status == SourceFile::Status::Open) readSourceFile(file);
            const std::optional<std::string_view> record =
                file.status == SourceFile::Status::Read
                    ? compressor.record(file.bytes.get(), static_cast<std::uint32_t>(file.size),
                                        mode_)
                    : std::nullopt;
            // The source bytes go before the record is copied out, and a
            // buffer grown for one large file is not kept: a large file costs
            // about twice its size while it is compressed, never more.
            file.bytes.reset();
            batch.failed.push_back(!record);
            if (record) batch.records += *record;
            batch.ends.push_back(batch.records.size());
            compressor.trimBuffer(budget_);
        }
    } catch (const std::bad_alloc&) {
        batch.outOfMemory = true;
    }
}

}  // namespace engine
