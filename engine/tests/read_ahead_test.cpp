// Reading ahead on a worker thread changes nothing the caller can see: the
// same bytes, the same steps, the same cancellation.
#include "engine_test_support.h"

#include "source_files.h"

namespace enginetest {
namespace {

class ReadAheadTest : public EngineTest {
protected:
    ReadAheadTest() {
        std::string big(3 << 20, '\0');
        for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * i) >> 7);
        work.write("src/big.bin", big);
        for (int i = 0; i < 40; ++i) {
            const std::string name = std::to_string(i);
            work.write("src/" + name + ".htm", "<p>" + std::string(i * 50, 'a' + i % 26) + "</p>");
            work.write("src/sub" + std::to_string(i % 3) + "/" + name + ".css", "p{}" + name);
        }
        work.write("src/empty.txt", "");
    }

    struct Outcome {
        platform::HRESULT result;
        std::vector<std::string> events;
        std::vector<std::string> messages;
        std::string book;
    };

    Outcome compileWith(bool readAhead, int cancelAtStep = 0) {
        const ScopedReadAhead mode(readAhead);
        sink.reset();
        ui.clear();
        EngineRef core;
        sink.onStep = [&](int step) {
            if (step == cancelAtStep) core->Cancel();
        };
        EXPECT_EQ(core->LoadProject(saveProject(baseProject()).c_str()), 0);
        const platform::HRESULT result = core->Compile(&sink);
        std::error_code missing;
        return {result, sink.events, ui.messages(),
                fs::exists(output("book.ebk"), missing) ? readWholeFile(output("book.ebk")) : ""};
    }
};

TEST_F(ReadAheadTest, BookAndStepsAreThoseOfReadingInline) {
    const Outcome inlineRead = compileWith(false);
    const Outcome readAhead = compileWith(true);
    ASSERT_EQ(inlineRead.result, 0);
    EXPECT_EQ(readAhead.result, 0);
    EXPECT_EQ(readAhead.events, inlineRead.events);
    EXPECT_FALSE(inlineRead.book.empty());
    EXPECT_TRUE(readAhead.book == inlineRead.book);
}

TEST_F(ReadAheadTest, CancelStopsAtTheSameFile) {
    for (const int step : {1, 7, 60}) {
        SCOPED_TRACE(step);
        const Outcome inlineRead = compileWith(false, step);
        const Outcome readAhead = compileWith(true, step);
        EXPECT_EQ(inlineRead.result, -1);
        EXPECT_EQ(readAhead.result, -1);
        EXPECT_EQ(readAhead.events, inlineRead.events);
        EXPECT_EQ(readAhead.messages, inlineRead.messages);
        EXPECT_TRUE(readAhead.book.empty());
    }
}

// A caller that stops taking files while the worker waits for room must not
// hang, and the files come in the walker's order.
TEST_F(ReadAheadTest, DeliversInWalkOrderAndStopsWhenAsked) {
    std::vector<std::string> walked;
    const engine::FolderWalker walker(source(), "");
    walker.walk([&](const std::string& fullPath, const std::string&) {
        walked.push_back(fullPath);
        return true;
    });
    {
        engine::ReadAheadWalk files(walker, 1, 1 << 30);
        const auto first = files.next();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->fullPath, walked[0]);
        // With a budget of one byte, nothing more is read while the first
        // file is held.
    }
    std::vector<std::string> delivered;
    engine::ReadAheadWalk files(walker, 1, 1 << 30);
    while (auto file = files.next()) {
        delivered.push_back(file->fullPath);
        EXPECT_EQ(file->status, engine::SourceFile::Status::Read);
        files.done(*file);
    }
    EXPECT_EQ(delivered, walked);
}

}  // namespace
}  // namespace enginetest
