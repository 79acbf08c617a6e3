// What the plug-in shares with the host process while it is loaded (Qt's message handler, the
// handling of failed COM calls) must serve the host as before once the plug-in is gone, and
// must never leave the host calling into the unloaded library.
#include "StderrCapture.h"
#include "UnloadHost.h"

#include <comdef.h>

#include <QtGlobal>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr int loadCycles = 200;
// Far beyond the microseconds one line takes: only a thread stuck in a handler waits this long.
constexpr std::chrono::seconds progressBound{10};

// A thread of the host that logs through Qt without pause, as a busy host does while the user
// closes a project: whatever handler is installed is called from this thread at any moment.
class HostLoggingThread final
{
public:
    HostLoggingThread()
        : m_thread([this] {
            for (int line = 0; !m_stop.load(); ++line) {
                qInfo("host thread line %d", line);
                m_lines.store(line + 1);
            }
        })
    {}

    ~HostLoggingThread()
    {
        m_stop.store(true);
        m_thread.join();
    }

    HostLoggingThread(const HostLoggingThread &) = delete;
    HostLoggingThread &operator=(const HostLoggingThread &) = delete;

    // Whether the thread logs another line after `lines`, within the bound.
    bool logsBeyond(int lines) const
    {
        const auto deadline = std::chrono::steady_clock::now() + progressBound;
        while (m_lines.load() == lines) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::yield();
        }
        return true;
    }

    int lines() const { return m_lines.load(); }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_lines{0};
    std::thread m_thread;
};

// A host call through a null smart pointer, as host code makes it; the host expects _com_error.
void failHostComCall()
{
    IDispatchPtr nothing;
    UINT count = 0;
    nothing->GetTypeInfoCount(&count);
}

} // namespace

TEST(HostSharedStateTest, hostThreadLogsWhileThePluginIsStartedClosedAndUnloaded)
{
    ASSERT_FALSE(UnloadHost::libraryMapped());
    UnloadHost host;
    // Each line reaches standard error, through the plug-in's handler or Qt's own.
    const StderrCapture hostLines;
    const HostLoggingThread logging;
    for (int cycle = 0; cycle < loadCycles; ++cycle) {
        SCOPED_TRACE(cycle);
        const int linesBefore = logging.lines();
        ASSERT_TRUE(host.load());
        host.close();
        ASSERT_FALSE(UnloadHost::libraryMapped());
        // The host thread went on logging while the plug-in came and went.
        ASSERT_TRUE(logging.logsBeyond(linesBefore));
    }
}

TEST(HostSharedStateTest, hostComErrorsReachTheHostAsComErrorsBeforeWhileAndAfterThePlugin)
{
    ASSERT_FALSE(UnloadHost::libraryMapped());
    EXPECT_THROW(failHostComCall(), _com_error) << "before the plug-in is loaded";
    {
        UnloadHost host;
        ASSERT_TRUE(host.load());
        EXPECT_THROW(failHostComCall(), _com_error) << "while the plug-in is loaded";
        host.close();
    }
    ASSERT_FALSE(UnloadHost::libraryMapped());
    EXPECT_THROW(failHostComCall(), _com_error) << "after the plug-in is unloaded";
}
