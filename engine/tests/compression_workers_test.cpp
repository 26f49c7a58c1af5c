// Compressing on several threads changes nothing the caller can see: the
// same bytes, the same steps, the same cancellation.
#include "engine_test_support.h"

#include "module.h"
#include "source_files.h"

#include "package/zpk_format.h"
#include "platform/little_endian.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace enginetest {
namespace {

class CompressionWorkersTest : public EngineTest {
protected:
    // Empty, tiny, large and incompressible files, in several folders; more
    // than one batch and more than the bytes a compilation holds in flight.
    CompressionWorkersTest() {
        std::string large(20 << 20, '\0');
        for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>((i * i) >> 7);
        work.write("src/large.bin", large);
        std::string noise(3 << 20, '\0');
        std::uint32_t state = 7;
        for (char& c : noise) {
            state = state * 1103515245u + 12345u;
            c = static_cast<char>(state >> 24);
        }
        work.write("src/noise.bin", noise);
        for (int i = 0; i < 150; ++i) {
            const std::string name = std::to_string(i);
            work.write("src/" + name + ".htm", "<p>" + std::string(i * 50, 'a' + i % 26) + "</p>");
            work.write("src/sub" + std::to_string(i % 3) + "/" + name + ".css", "p{}" + name);
        }
        work.write("src/empty.txt", "");
        work.write("src/sub1/empty.txt", "");
    }

    struct Outcome {
        platform::HRESULT result;
        std::vector<std::string> events;
        std::vector<std::string> messages;
        std::string book;
    };

    Outcome compileWith(int workers, const char* mode, int cancelAtStep = 0) {
        const ScopedCompressionWorkers scoped(workers);
        sink.reset();
        ui.clear();
        EngineRef core;
        sink.onStep = [&](int step) {
            if (step == cancelAtStep) core->Cancel();
            if (atStep) atStep(step);
        };
        ProjectBuilder project = baseProject();
        project.set("compress_option", mode);
        EXPECT_EQ(core->LoadProject(saveProject(project).c_str()), 0);
        const platform::HRESULT result = core->Compile(&sink);
        std::error_code missing;
        return {result, sink.events, ui.messages(),
                fs::exists(output("book.ebk"), missing) ? readWholeFile(output("book.ebk")) : ""};
    }

    // Called after each Step of a compilation, with the step's number.
    std::function<void(int step)> atStep;
};

TEST_F(CompressionWorkersTest, BookAndStepsAreThoseOfOneThread) {
    for (const char* mode : {"fast speed", "better ratio"}) {
        SCOPED_TRACE(mode);
        const Outcome alone = compileWith(1, mode);
        const Outcome pooled = compileWith(3, mode);
        ASSERT_EQ(alone.result, 0);
        EXPECT_EQ(pooled.result, 0);
        EXPECT_EQ(pooled.events, alone.events);
        EXPECT_FALSE(alone.book.empty());
        EXPECT_TRUE(pooled.book == alone.book);
    }
}

TEST_F(CompressionWorkersTest, CancelStopsAtTheSameFileAndKeepsTheEarlierBook) {
    work.write("out/book.ebk", "an earlier book");
    for (const int step : {1, 7, 200}) {
        SCOPED_TRACE(step);
        const Outcome alone = compileWith(1, "fast speed", step);
        const Outcome pooled = compileWith(3, "fast speed", step);
        EXPECT_EQ(alone.result, -1);
        EXPECT_EQ(pooled.result, -1);
        EXPECT_EQ(pooled.events, alone.events);
        EXPECT_EQ(pooled.messages, alone.messages);
        EXPECT_EQ(pooled.book, "an earlier book");
    }
}

// Files are opened after their Step and read on a worker: a file that is gone
// when its turn comes, or too large for a book, is reported as one thread
// reports it.
TEST_F(CompressionWorkersTest, FilesThatCannotBeReadAreReportedAsByOneThread) {
    // Each vanishes at its Step and comes back after the compilation, so that
    // both runs meet the same tree.
    std::vector<std::string> vanished;
    atStep = [&](int step) {
        if (step != 3 && step != 150) return;
        vanished.push_back(sink.events.back().substr(std::string_view("step ").size()));
        fs::rename(vanished.back(), vanished.back() + ".away");
    };
    const auto compileAndRestore = [&](int workers) {
        const Outcome outcome = compileWith(workers, "fast speed");
        for (const std::string& path : vanished) fs::rename(path + ".away", path);
        vanished.clear();
        return outcome;
    };
    const Outcome alone = compileAndRestore(1);
    const Outcome pooled = compileAndRestore(3);
    EXPECT_EQ(alone.result, 0);
    EXPECT_EQ(pooled.result, 0);
    EXPECT_EQ(pooled.events, alone.events);
    ASSERT_EQ(alone.messages.size(), 1u);
    EXPECT_EQ(std::count(alone.messages[0].begin(), alone.messages[0].end(), '\n'), 2);
    EXPECT_EQ(pooled.messages, alone.messages);
    EXPECT_TRUE(pooled.book == alone.book);

    // Its length alone refuses it: the file is never read. With workers the
    // caller may have announced later files before the refusal reaches it;
    // the message and the book are those of one thread.
    atStep = nullptr;
    work.write("out/book.ebk", "an earlier book");
    work.write("src/sub2/huge.bin", "");
    fs::resize_file(source("sub2/huge.bin"), std::uint64_t{package::kZpkMaxFileSize} + 1);
    const Outcome failedAlone = compileWith(1, "fast speed");
    const Outcome failedPooled = compileWith(3, "fast speed");
    EXPECT_EQ(failedAlone.result, -1);
    EXPECT_EQ(failedPooled.result, -1);
    ASSERT_LE(failedAlone.events.size(), failedPooled.events.size());
    EXPECT_TRUE(std::equal(failedAlone.events.begin(), failedAlone.events.end(),
                           failedPooled.events.begin()));
    ASSERT_EQ(failedAlone.messages.size(), 1u);
    EXPECT_NE(failedAlone.messages[0].find("huge.bin is too large"), std::string::npos);
    EXPECT_EQ(failedPooled.messages, failedAlone.messages);
    EXPECT_EQ(failedPooled.book, "an earlier book");
}

// With a budget of one byte every file is read alone: a worker waits until
// the one before is handed back. The records still come back in the order
// of the files, a file gone before its turn in its place.
TEST_F(CompressionWorkersTest, PoolHandsRecordsBackInOrder) {
    std::vector<std::string> added;
    std::vector<std::string> handedBack;
    {
        engine::RecordPool pool(
            3,
            [] {
                return std::make_unique<engine::BookRecordMaker>(package::kZpkCodecDefault,
                                                                 package::kZpkModeFast);
            },
            1);
        const auto consume = [&](const engine::SourceFile& file, const engine::Record* record) {
            const bool gone = file.bookPath.ends_with("gone");
            handedBack.push_back(file.bookPath);
            EXPECT_EQ(file.status, gone ? engine::SourceFile::Status::Unreadable
                                        : engine::SourceFile::Status::Read)
                << file.bookPath;
            EXPECT_EQ(record != nullptr, !gone) << file.bookPath;
            return true;
        };
        for (int i = 0; i < 40; ++i) {
            const bool gone = i % 7 == 3;
            engine::SourceFile file(source(std::to_string(i) + (gone ? ".gone" : ".htm")),
                                    std::to_string(i) + (gone ? " gone" : ""));
            added.push_back(file.bookPath);
            ASSERT_TRUE(pool.add(std::move(file), consume));
        }
        ASSERT_TRUE(pool.finish(consume));
    }
    EXPECT_EQ(handedBack, added);
}

// While the caller waits for a record, the pool's tick runs, and its false
// stops the hand-over without waiting for the record.
TEST_F(CompressionWorkersTest, PoolTicksWhileTheCallerWaitsAndTheTickStopsIt) {
    // The maker of the file "slow" waits until the test lets it go.
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
        void release() {
            const std::lock_guard lock(mutex);
            open = true;
            opened.notify_all();
        }
    };
    class SlowMaker final : public package::RecordMaker {
    public:
        explicit SlowMaker(Gate& gate) : gate_(gate) {}
        std::uint64_t roomFor(std::uint64_t size) const override { return inner_.roomFor(size); }
        std::optional<engine::Record> make(engine::SourceFile& file,
                                           platform::RegularFile handle) override {
            if (file.bookPath == "slow") {
                std::unique_lock lock(gate_.mutex);
                gate_.opened.wait_for(lock, std::chrono::seconds(30), [&] { return gate_.open; });
            }
            return inner_.make(file, std::move(handle));
        }

    private:
        Gate& gate_;
        engine::BookRecordMaker inner_{package::kZpkCodecDefault, package::kZpkModeFast};
    };

    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop);
        Gate gate;
        int ticks = 0;
        std::vector<std::string> handedBack;
        {
            engine::RecordPool pool(
                2, [&gate] { return std::make_unique<SlowMaker>(gate); }, 1 << 20);
            pool.whileWaiting(std::chrono::milliseconds(1), [&] {
                ++ticks;
                // Let the file go after a few ticks, or stop at the first.
                if (stop || ticks == 3) gate.release();
                return !stop;
            });
            const auto consume = [&](const engine::SourceFile& file, const engine::Record*) {
                handedBack.push_back(file.bookPath);
                return true;
            };
            ASSERT_TRUE(pool.add({source("1.htm"), "slow"}, consume));
            ASSERT_TRUE(pool.add({source("2.htm"), "after"}, consume));
            EXPECT_EQ(pool.finish(consume), !stop);
        }
        if (stop) {
            EXPECT_EQ(ticks, 1);
            EXPECT_TRUE(handedBack.empty());
        } else {
            EXPECT_GE(ticks, 3);
            EXPECT_EQ(handedBack, (std::vector<std::string>{"slow", "after"}));
        }
    }
}

// While a large file is compressed the sink still hears from the engine, and
// a Cancel made then stops the compilation.
// Compile returns without waiting for the files in the workers' hands; they
// finish alone, and the library counts them live until then.
TEST_F(CompressionWorkersTest, ReservedComesWhileTheEngineWaitsAndItsCancelStops) {
    work.write("out/book.ebk", "an earlier book");
    ProjectBuilder project = baseProject();
    project.set("compress_option", "better ratio");
    const ScopedCompressionWorkers scoped(3);
    int reserved = 0;
    {
        EngineRef core;
        sink.onReserved = [&] {
            if (++reserved == 1) core->Cancel();
        };
        ASSERT_EQ(core->LoadProject(saveProject(project).c_str()), 0);
        EXPECT_EQ(core->Compile(&sink), -1);
        sink.onReserved = nullptr;
    }
    EXPECT_GE(reserved, 1);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Compiling is canceled by user."});
    EXPECT_EQ(readWholeFile(output("book.ebk")), "an earlier book");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (engine::liveObjectCount() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(engine::liveObjectCount(), 0);
}

// A file cut short after it was opened is unread, not packed short; one
// that grew is packed with the length it had when it was opened.
TEST_F(CompressionWorkersTest, MakerReadsTheLengthFoundAtOpening) {
    engine::BookRecordMaker maker(package::kZpkCodecDefault, package::kZpkModeFast);
    for (const int change : {-1, +1}) {
        SCOPED_TRACE(change);
        engine::SourceFile file(source("140.htm"), "\\140.htm");
        std::optional<platform::RegularFile> handle = engine::openSourceFile(file);
        ASSERT_TRUE(handle);
        const std::uint64_t opened = file.size;
        fs::resize_file(file.fullPath, opened + change);
        const std::optional<engine::Record> record = maker.make(file, std::move(*handle));
        fs::resize_file(file.fullPath, opened);
        if (change < 0) {
            EXPECT_EQ(file.status, engine::SourceFile::Status::Unreadable);
            EXPECT_FALSE(record);
        } else {
            EXPECT_EQ(file.status, engine::SourceFile::Status::Read);
            ASSERT_TRUE(record);
            EXPECT_EQ(platform::readU32(record->bytes.get()), opened);
        }
    }
}

}  // namespace
}  // namespace enginetest
