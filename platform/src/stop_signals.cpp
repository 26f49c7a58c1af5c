#include "platform/stop_signals.h"

#include <atomic>
#include <cassert>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The handler only records the signal and wakes the watcher through a pipe:
// both are safe in a signal handler. A zero byte tells the watcher to end.
int wakePipe[2] = {-1, -1};
std::atomic<int> firstSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);
struct sigaction earlierActions[std::size(kStopSignals)];
std::atomic<bool> installed{false};

constexpr char kStopWatching = 0;
constexpr char kSignalArrived = 1;

void writeByte(char byte) {
    while (::write(wakePipe[1], &byte, 1) < 0 && errno == EINTR) {
    }
}

extern "C" void onStopSignal(int signal) {
    const int savedErrno = errno;
    int none = 0;
    firstSignal.compare_exchange_strong(none, signal);
    writeByte(kSignalArrived);
    errno = savedErrno;
}

}  // namespace

StopSignals::StopSignals(std::function<void()> onStop) : onStop_(std::move(onStop)) {
    [[maybe_unused]] const bool wasInstalled = installed.exchange(true);
    assert(!wasInstalled && "one StopSignals at a time");
    firstSignal = 0;
    if (::pipe2(wakePipe, O_CLOEXEC) != 0) {
        wakePipe[0] = wakePipe[1] = -1;
        return;  // no watcher: the signals keep their earlier handlers
    }
    watcher_ = std::thread([this] { watch(); });
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        struct sigaction current {};
        ::sigaction(kStopSignals[i], nullptr, &current);
        earlierActions[i] = current;
        if (current.sa_handler == SIG_IGN) continue;
        struct sigaction stop {};
        stop.sa_handler = onStopSignal;
        sigemptyset(&stop.sa_mask);
        // The second signal finds the default action again; system calls
        // the signal interrupts go on.
        stop.sa_flags = SA_RESETHAND | SA_RESTART;
        ::sigaction(kStopSignals[i], &stop, nullptr);
    }
}

StopSignals::~StopSignals() {
    if (watcher_.joinable()) {
        for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
            ::sigaction(kStopSignals[i], &earlierActions[i], nullptr);
        }
        writeByte(kStopWatching);
        watcher_.join();
        ::close(wakePipe[0]);
        ::close(wakePipe[1]);
        wakePipe[0] = wakePipe[1] = -1;
    }
    installed = false;
}

int StopSignals::received() const { return firstSignal; }

void StopSignals::watch() {
    bool stopped = false;
    for (;;) {
        char byte = kStopWatching;
        const ssize_t got = ::read(wakePipe[0], &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || byte == kStopWatching) return;
        if (!stopped && onStop_) onStop_();
        stopped = true;
    }
}

}  // namespace platform
