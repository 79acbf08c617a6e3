#pragma once

#include <string>
#include <sys/types.h>

// A virtual X server of the test's own, on a display number it chooses itself, stopped with the
// object. It ends by itself when its last client goes, so a test that dies leaves none behind.
class XvfbServer final
{
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;

    bool isRunning() const { return !m_display.empty(); }
    // ":<number>", once the server accepts clients.
    const std::string &display() const { return m_display; }
    // Why the server is not running; empty while it is.
    const std::string &failure() const { return m_failure; }

private:
    void start();
    void stop();

    pid_t m_pid = -1;
    std::string m_display;
    std::string m_failure;
};

// Why the tests of this program have no X server to show their windows on (Xvfb did not start,
// or Qt could not use it); empty when they have one.
const std::string &xServerUnavailable();
