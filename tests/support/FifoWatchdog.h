#pragma once

#include <functional>
#include <string>

// A FIFO in the place of a file that the code under test must never open: opening a FIFO waits
// for its other end. Should the code open it all the same, the watchdog opens the other end
// after a generous delay, so that the test fails instead of hanging.
class FifoWatchdog final
{
public:
    // Makes the FIFO; created() tells whether that worked.
    explicit FifoWatchdog(std::string path);

    FifoWatchdog(const FifoWatchdog &) = delete;
    FifoWatchdog &operator=(const FifoWatchdog &) = delete;

    bool created() const { return m_created; }
    // Runs `work`; false when it was still running after the delay, waiting on the FIFO.
    bool runsWithoutWaiting(const std::function<void()> &work) const;
    // Whether the path still is the FIFO (not replaced by a file).
    bool stillAFifo() const;

private:
    const std::string m_path;
    const bool m_created;
};
