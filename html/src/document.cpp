#include "html/document.h"

#include "platform/host.h"

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <new>
#include <string>

namespace html {

// The parser's memory, one per document, its blocks handed on from page to
// page on each thread. Nothing is freed while a page is parsed, so the tree
// is dropped at once instead of by
// gumbo's recursive destructor (which a deeply nested page would run off the
// stack), and the parse can be abandoned from inside the allocator when the
// page exceeds its budget. Time is the parsing thread's own processor time,
// so neither the other workers nor other programs on a busy machine use up a
// page's budget: a page is given up for what it costs, never for the load.
class ParseArena {
public:
    // Gives the blocks of a dropped document to the next parse on this
    // thread, keeping no more than a typical page needs.
    static void recycle(std::unique_ptr<ParseArena> arena) {
        arena->trim();
        if (!spare_) spare_ = std::move(arena);
    }
    static std::unique_ptr<ParseArena> take() {
        return spare_ ? std::move(spare_) : std::make_unique<ParseArena>();
    }

    std::jmp_buf overBudget;

    // Starts a page of `pageBytes`, reusing the blocks of the last one.
    void begin(std::size_t pageBytes) {
        inUse_ = 0;
        next_ = nullptr;
        left_ = 0;
        used_ = 0;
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
    void trim() {
        std::size_t kept = 0;
        const auto keep = std::find_if(blocks_.begin(), blocks_.end(), [&](const Block& block) {
            kept += block.size();
            return kept > kKeptBytes;
        });
        blocks_.erase(keep, blocks_.end());
    }

    // A block's memory is mapped on its own, in huge pages where the system
    // has them: fresh memory costs a page fault a page when first touched,
    // and a huge page spares 512 of them.
    using Block = platform::WorkBuffer;

    // Moves on to the next kept block large enough, or a new one.
    void nextBlock(std::size_t size) {
        while (inUse_ < blocks_.size() && blocks_[inUse_].size() < size) ++inUse_;
        const std::size_t blockSize =
            inUse_ < blocks_.size() ? blocks_[inUse_].size() : std::max(size, kBlockSize);
        used_ += blockSize;
        if (used_ > byteLimit_) std::longjmp(overBudget, 1);
        if (inUse_ == blocks_.size()) {
            // No exception may cross the parser's C frames: a block the
            // system cannot give ends the parse as over its budget.
            bool mapped = true;
            try {
                blocks_.emplace_back(blockSize);
            } catch (const std::bad_alloc&) {
                mapped = false;
            }
            if (!mapped) std::longjmp(overBudget, 1);
        }
        next_ = reinterpret_cast<std::byte*>(blocks_[inUse_].data());
        left_ = blocks_[inUse_++].size();
    }

    static constexpr std::size_t kAlignment = alignof(std::max_align_t);
    static constexpr std::size_t kBlockSize = std::size_t{2} << 20;  // one huge page
    static constexpr std::size_t kKeptBytes = std::size_t{32} << 20;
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

    std::vector<Block> blocks_;
    std::size_t inUse_ = 0;  // blocks taken by the page being parsed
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
