#include "html/document.h"

#include "platform/host.h"

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <exception>
#include <mutex>
#include <new>
#include <string>

namespace html {

// The parser's memory, one per document. Nothing is freed while a page is
// parsed, so the tree is dropped at once instead of by gumbo's recursive
// destructor (which a deeply nested page would run off the stack), and the
// parse can be abandoned from inside the allocator when the page exceeds its
// budget. Time is the parsing thread's own processor time, so neither the
// other workers nor other programs on a busy machine use up a page's budget:
// a page is given up for what it costs, never for the load.
//
// Every page's character-set check parses its first kilobyte, on every
// thread that reads pages: that fits the arena's first block, a small one
// of the heap that each thread keeps. A page's tree goes on in blocks of
// whole huge pages; when the document is dropped they go to a cache shared
// by all threads, which keeps a few for the next pages. So what stays with
// the program between pages does not grow with the number of threads.
class ParseArena {
public:
    // Keeps a dropped document's first block for the next parse on this
    // thread and gives its other blocks to the shared cache.
    static void recycle(std::unique_ptr<ParseArena> arena) {
        arena->giveBackBlocks();
        if (!spare_) spare_ = std::move(arena);
    }
    static std::unique_ptr<ParseArena> take() {
        return spare_ ? std::move(spare_) : std::make_unique<ParseArena>();
    }

    std::jmp_buf overBudget;

    // Starts a page of `pageBytes` in the arena's first block.
    void begin(std::size_t pageBytes) {
        next_ = firstBlock_.get();
        left_ = kFirstBlockBytes;
        used_ = kFirstBlockBytes;
        byteLimit_ = kBaseBytes + kBytesPerPageByte * pageBytes;
        deadline_ = platform::callingThreadProcessorSeconds() + kBaseSeconds +
                    kSecondsPerPageByte * static_cast<double>(pageBytes);
    }

    void* allocate(std::size_t size) {
        size = (size + kAlignment - 1) / kAlignment * kAlignment;
        if (++calls_ % kCallsPerClockCheck == 0 &&
            platform::callingThreadProcessorSeconds() > deadline_) {
            std::longjmp(overBudget, 1);
        }
        if (size > left_) nextBlock(size);
        void* memory = next_;
        next_ += size;
        left_ -= size;
        return memory;
    }

private:
    // A block's memory is mapped on its own, in huge pages where the system
    // has them: fresh memory costs a page fault a page when first touched,
    // and a huge page spares 512 of them.
    using Block = platform::WorkBuffer;

    // Blocks of dropped documents, kept for the next parse on any thread.
    class BlockCache {
    public:
        // A kept block of at least `size` bytes, else none.
        Block take(std::size_t size) {
            const std::lock_guard lock(mutex_);
            const auto found =
                std::find_if(blocks_.begin(), blocks_.end(),
                             [&](const Block& block) { return block.size() >= size; });
            if (found == blocks_.end()) return {};
            Block block = std::move(*found);
            blocks_.erase(found);
            keptBytes_ -= block.size();
            return block;
        }
        // Keeps `block` while the cache holds no more than kCachedBytes;
        // otherwise its memory goes back to the system.
        void give(Block block) {
            const std::lock_guard lock(mutex_);
            if (keptBytes_ + block.size() > kCachedBytes) return;
            keptBytes_ += block.size();
            blocks_.push_back(std::move(block));
        }

    private:
        std::mutex mutex_;
        std::vector<Block> blocks_;
        std::size_t keptBytes_ = 0;
    };

    void giveBackBlocks() {
        for (Block& block : blocks_) cache().give(std::move(block));
        blocks_.clear();
    }

    // Never destroyed: a thread may still drop a document while the program
    // ends (a cancelled compilation leaves its workers to finish).
    static BlockCache& cache() {
        static BlockCache* const shared = new BlockCache;
        return *shared;
    }

    // Moves on to a block of at least `size` bytes: a kept one, or a new one.
    void nextBlock(std::size_t size) {
        if (!addBlock(size)) std::longjmp(overBudget, 1);
        next_ = reinterpret_cast<std::byte*>(blocks_.back().data());
        left_ = blocks_.back().size();
    }

    // Adds a block of at least `size` bytes to the page's; false when that
    // would exceed the budget or the system has no room. No exception may
    // cross the parser's C frames, and no object with a destructor may be
    // alive where the parse jumps back: the jump comes after this returns.
    bool addBlock(std::size_t size) noexcept {
        try {
            blocks_.reserve(blocks_.size() + 1);
            Block block = cache().take(size);
            if (block.size() == 0) {
                if (used_ + std::max(size, kBlockSize) > byteLimit_) return false;
                block = Block(std::max(size, kBlockSize));
            } else if (used_ + block.size() > byteLimit_) {
                cache().give(std::move(block));
                return false;
            }
            used_ += block.size();
            blocks_.push_back(std::move(block));
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    static constexpr std::size_t kAlignment = alignof(std::max_align_t);
    // The character-set check of a page's first kilobyte takes about
    // 15 KiB (gumbo's own buffers and a few dozen nodes).
    static constexpr std::size_t kFirstBlockBytes = std::size_t{64} << 10;
    static constexpr std::size_t kBlockSize = std::size_t{2} << 20;  // one huge page
    // The blocks kept for the next pages, on all threads together: the trees
    // of two pages of about 1 MB, as two workers parse them at once. With
    // less, the link check on two cores maps fresh blocks for its larger
    // pages again and again, and takes some 5 % longer.
    static constexpr std::size_t kCachedBytes = std::size_t{32} << 20;
    // Pages need about 16 bytes of tree a byte.
    static constexpr std::size_t kBaseBytes = std::size_t{64} << 20;
    static constexpr std::size_t kBytesPerPageByte = 32;
    // The parser needs about 50 ns a byte on this machine: four times that
    // leaves room for slower machines and instrumented builds.
    static constexpr double kBaseSeconds = 0.25;
    static constexpr double kSecondsPerPageByte = 200e-9;
    // Reading the thread's processor clock is a system call: once every
    // thousand allocations it costs about 1% of a parse (every 128, 4%), and a
    // page over its budget still stops within milliseconds.
    static constexpr unsigned kCallsPerClockCheck = 1024;

    // Touched only as far as a page uses it.
    std::unique_ptr<std::byte[]> firstBlock_ =
        std::make_unique_for_overwrite<std::byte[]>(kFirstBlockBytes);
    std::vector<Block> blocks_;  // taken by the page being parsed
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
    std::size_t used_ = 0;
    std::size_t byteLimit_ = 0;
    double deadline_ = 0;
    unsigned calls_ = 0;

    static thread_local std::unique_ptr<ParseArena> spare_;
};

thread_local std::unique_ptr<ParseArena> ParseArena::spare_;

namespace {

extern "C" void* arenaAllocate(void* arena, std::size_t size) {
    return static_cast<ParseArena*>(arena)->allocate(size);
}
extern "C" void arenaRelease(void*, void*) {}

// Kept free of objects with destructors: the arena may jump back here.
GumboOutput* parseWithin(ParseArena& arena, std::string_view bytes) {
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = arenaAllocate;
    options.deallocator = arenaRelease;
    options.userdata = &arena;
    options.max_errors = 0;
    options.tab_stop = 1;
    if (setjmp(arena.overBudget) != 0) return nullptr;
    return gumbo_parse_with_options(&options, bytes.data(), bytes.size());
}

}  // namespace

platform::Expected<void> admitPageSize(std::uint64_t bytes) {
    if (bytes <= kMaxPageBytes) return {};
    return platform::Failure{std::to_string(bytes) + " bytes, more than the " +
                             std::to_string(kMaxPageBytes) + " a page may have"};
}

Document::Document(std::unique_ptr<ParseArena> arena, const GumboOutput* output)
    : arena_(std::move(arena)), output_(output) {}

Document::Document(Document&& other) noexcept = default;

Document& Document::operator=(Document&& other) noexcept {
    if (this != &other) {
        if (arena_) ParseArena::recycle(std::move(arena_));
        arena_ = std::move(other.arena_);
        output_ = other.output_;
    }
    return *this;
}

Document::~Document() {
    if (arena_) ParseArena::recycle(std::move(arena_));
}

platform::Expected<Document> parse(std::string_view utf8) {
    if (auto admitted = admitPageSize(utf8.size()); !admitted) {
        return platform::Failure{admitted.reason()};
    }
    std::unique_ptr<ParseArena> arena = ParseArena::take();
    arena->begin(utf8.size());
    const GumboOutput* output = parseWithin(*arena, utf8);
    if (!output) {
        ParseArena::recycle(std::move(arena));
        return platform::Failure{"too large or nested too deeply for the parser's budget"};
    }
    return Document(std::move(arena), output);
}

const GumboVector* childrenOf(const GumboNode& node) {
    switch (node.type) {
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE: return &node.v.element.children;
    case GUMBO_NODE_DOCUMENT: return &node.v.document.children;
    default: return nullptr;
    }
}

}  // namespace html
