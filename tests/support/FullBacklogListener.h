#pragma once

#include <cstdint>
#include <vector>

namespace TestSupport {

// A listening socket on 127.0.0.1 that nobody accepts from and whose queue of connections is
// full: the system drops every further attempt to connect, so a client's connect neither
// succeeds nor fails, as with an address behind a firewall that drops the attempt.
class FullBacklogListener final
{
public:
    // On a port of the system's choice, or on `port` (one that a test freed).
    explicit FullBacklogListener(std::uint16_t port = 0);
    ~FullBacklogListener();

    FullBacklogListener(const FullBacklogListener &) = delete;
    FullBacklogListener &operator=(const FullBacklogListener &) = delete;

    std::uint16_t port() const { return m_port; }
    // Whether an attempt to connect to it waits: the system lists a connection of this network
    // to its port as having sent its first packet and waiting for the answer.
    bool attemptWaiting() const;

private:
    int m_listener = -1;
    std::uint16_t m_port = 0;
    // The connections that fill the queue.
    std::vector<int> m_fillers;
};

} // namespace TestSupport
