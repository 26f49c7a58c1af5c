#pragma once
// Stopping a long task when the user asks for it with Ctrl-C, SIGTERM or
// SIGHUP (the terminal closed).

#include "platform/export.h"

#include <functional>
#include <thread>

namespace platform {

// While a StopSignals lives, the first of SIGINT, SIGTERM and SIGHUP calls
// `onStop` once, on a thread of its own: a signal handler may do almost
// nothing, that thread may call anything (a cancel that takes a lock, a
// method of an object behind a binary interface). A second signal of the
// kind ends the program as if it had never been caught. A signal the process
// ignores (SIGHUP under nohup) stays ignored. One StopSignals at a time per
// process; the earlier handlers come back when it goes.
class QB_PLATFORM_API StopSignals {
public:
    explicit StopSignals(std::function<void()> onStop);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that arrived first; 0 while none has.
    int received() const;
    // How a program that stopped on `received()` exits: 128 and the signal's
    // number, as the shell reports a program the signal ended.
    int exitStatus() const { return 128 + received(); }

private:
    void watch();

    std::function<void()> onStop_;
    std::thread watcher_;  // last: started once everything above exists
};

}  // namespace platform
