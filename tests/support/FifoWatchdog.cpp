#include "FifoWatchdog.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far beyond any honest run of the guarded work, even on a loaded machine.
constexpr std::chrono::seconds patience(30);

} // namespace

FifoWatchdog::FifoWatchdog(std::string path)
    : m_path(std::move(path))
    , m_created(::mkfifo(m_path.c_str(), 0600) == 0)
{}

bool FifoWatchdog::runsWithoutWaiting(const std::function<void()> &work) const
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::atomic<bool> waited{false};
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        while (!finished.wait_for(lock, patience, [&] { return done; })) {
            waited = true;
            // Opening both ends never waits; it lets a waiting open go on, and closing it ends
            // what a reader reads.
            const int end = ::open(m_path.c_str(), O_RDWR | O_NONBLOCK);
            if (end >= 0)
                ::close(end);
        }
    });
    work();
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
    return !waited;
}

bool FifoWatchdog::stillAFifo() const
{
    struct stat status
    {
    };
    return ::lstat(m_path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}
