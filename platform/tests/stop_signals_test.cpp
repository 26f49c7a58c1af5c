// StopSignals: each stop signal reaches the action once, on the watcher's
// thread; an ignored signal stays ignored; the earlier handlers come back.
#include "platform/stop_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <future>
#include <thread>

namespace {

using platform::StopSignals;

// With a null new action, sigaction reports the installed handler and leaves it in place.
void (*currentHandler(int signal))(int) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    return action.sa_handler;
}

// Does nothing; it serves as an address the tests can recognise when StopSignals puts handlers
// back.
extern "C" void earlierHandler(int) {}

TEST(StopSignalsTest, EachStopSignalCallsTheActionOnceAndGivesItsExitStatus) {
    // The exit status is 128 plus the signal number: SIGINT is 2 and gives 130.
    const struct {
        int signal;
        int exitStatus;
    } cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        const auto earlier = std::signal(c.signal, earlierHandler);
        std::promise<std::thread::id> called;
        int calls = 0;
        {
            const StopSignals stop([&] {
                // A second set_value would throw on the watcher's thread, so further calls are
                // just counted and show up in the check after the block.
                if (++calls == 1) called.set_value(std::this_thread::get_id());
            });
            EXPECT_EQ(stop.received(), 0);
            ASSERT_EQ(std::raise(c.signal), 0);
            // The handler ran before raise returned; the action follows on
            // the watcher's thread.
            EXPECT_NE(called.get_future().get(), std::this_thread::get_id());
            EXPECT_EQ(stop.received(), c.signal);
            EXPECT_EQ(stop.exitStatus(), c.exitStatus);
        }
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(currentHandler(c.signal), earlierHandler);
        std::signal(c.signal, earlier);
    }
}

TEST(StopSignalsTest, OnlyTheFirstSignalCountsWhenTwoKindsArrive) {
    const auto earlierInt = std::signal(SIGINT, earlierHandler);
    const auto earlierTerm = std::signal(SIGTERM, earlierHandler);
    std::promise<void> called;
    {
        // set_value may run once, so an action called for the second signal too would throw.
        // SIGTERM is raised first and must be the one received() keeps.
        const StopSignals stop([&] { called.set_value(); });
        ASSERT_EQ(std::raise(SIGTERM), 0);
        ASSERT_EQ(std::raise(SIGINT), 0);
        called.get_future().wait();
        EXPECT_EQ(stop.received(), SIGTERM);
    }
    std::signal(SIGINT, earlierInt);
    std::signal(SIGTERM, earlierTerm);
}

TEST(StopSignalsTest, AnIgnoredSignalStaysIgnored) {
    const auto earlier = std::signal(SIGHUP, SIG_IGN);
    {
        const StopSignals stop([] { ADD_FAILURE() << "an ignored signal stopped the task"; });
        // The handler must still be SIG_IGN while the watcher lives, not just after it; raise then
        // has no effect and received() stays 0.
        EXPECT_EQ(currentHandler(SIGHUP), SIG_IGN);
        ASSERT_EQ(std::raise(SIGHUP), 0);
        EXPECT_EQ(stop.received(), 0);
    }
    EXPECT_EQ(currentHandler(SIGHUP), SIG_IGN);
    std::signal(SIGHUP, earlier);
}

}  // namespace
