/*
 * Runs a private Xvfb server and stops it with the object. start spawns Xvfb with -displayfd
 * pointing at a pipe and reads back the display number the server writes there; stop sends SIGTERM
 * and reaps the child. The constructor stops a server that was spawned but never reported a
 * display, so an object that is not running leaves no child behind.
 */
#include "XvfbServer.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// Generous: a loaded machine may take seconds to start a server.
constexpr int startTimeoutMs = 30000;

} // namespace

XvfbServer::XvfbServer()
{
    start();
    if (!isRunning())
        stop();
}

XvfbServer::~XvfbServer()
{
    stop();
}

// The server writes its display number to a pipe once it accepts clients (-displayfd). Only
// the pipe's writing end goes to the server.
void XvfbServer::start()
{
    int ready[2];
    // The pipe is made close-on-exec, then the flag is cleared on the write end only, so the
    // server inherits the write end but not the read end.
    if (::pipe2(ready, O_CLOEXEC) != 0 || ::fcntl(ready[1], F_SETFD, 0) != 0) {
        m_failure = std::string("cannot make a pipe: ") + std::strerror(errno);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The server's stdout and stderr go to /dev/null.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string readyFd = std::to_string(ready[1]);
    char *const arguments[] = {const_cast<char *>("Xvfb"),
                               const_cast<char *>("-displayfd"),
                               readyFd.data(),
                               const_cast<char *>("-screen"),
                               const_cast<char *>("0"),
                               const_cast<char *>("1600x1000x24"),
                               const_cast<char *>("-nolisten"),
                               const_cast<char *>("tcp"),
                               const_cast<char *>("-terminate"),
                               nullptr};
    const int spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ready[1]);
    if (spawned != 0) {
        m_pid = -1;
        m_failure = std::string("cannot run Xvfb: ") + std::strerror(spawned);
        ::close(ready[0]);
        return;
    }
    std::string number;
    pollfd waiting{ready[0], POLLIN, 0};
    char digit = 0;
    // Reads one byte at a time up to the newline; a timeout, error or end-of-file ends the loop
    // early. If the server writes "12\n", number becomes "12" and the display ":12".
    while (::poll(&waiting, 1, startTimeoutMs) > 0 && ::read(ready[0], &digit, 1) == 1 &&
           digit != '\n')
        number += digit;
    ::close(ready[0]);
    // Without the newline the number may be partial, so it counts as a failure.
    if (number.empty() || digit != '\n')
        m_failure =
            "Xvfb did not report a display within " + std::to_string(startTimeoutMs / 1000) + " s";
    else
        m_display = ":" + number;
}

void XvfbServer::stop()
{
    // Nothing to do when spawning failed or stop has already run.
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
    m_display.clear();
}
