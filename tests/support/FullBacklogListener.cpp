#include "FullBacklogListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace TestSupport {

namespace {

// The most connections the smallest queue takes before it is full.
constexpr int mostQueued = 8;
// How long a connection to a queue with room may take to complete: the system completes one on
// the loopback at once, however loaded the machine is, well within this.
constexpr int completionMs = 10000;

bool connected(int filler, const sockaddr_in &address)
{
    if (::connect(filler, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
        return true;
    pollfd connecting{filler, POLLOUT, 0};
    int error = 0;
    socklen_t length = sizeof error;
    return ::poll(&connecting, 1, completionMs) > 0 &&
           ::getsockopt(filler, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

// The system says of a listening socket how many connections wait in its queue and how many
// it takes; it drops new attempts once more wait than it takes.
bool queueFull(int listener)
{
    tcp_info info{};
    socklen_t length = sizeof info;
    return ::getsockopt(listener, IPPROTO_TCP, TCP_INFO, &info, &length) == 0 &&
           info.tcpi_unacked > info.tcpi_sacked;
}

} // namespace

FullBacklogListener::FullBacklogListener(std::uint16_t port)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const int reuse = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
        ::listen(m_listener, 0) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        throw std::runtime_error("FullBacklogListener: cannot listen on 127.0.0.1");
    m_port = ntohs(address.sin_port);
    while (!queueFull(m_listener)) {
        m_fillers.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        if (m_fillers.size() > mostQueued || !connected(m_fillers.back(), address))
            throw std::runtime_error("FullBacklogListener: cannot fill the queue of connections");
    }
}

bool FullBacklogListener::attemptWaiting() const
{
    std::ifstream table("/proc/self/net/tcp");
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        unsigned remotePort = 0;
        // State 02: the first packet sent, no answer yet.
        if (std::sscanf(remote.c_str(), "%*8X:%X", &remotePort) == 1 && remotePort == m_port &&
            state == "02")
            return true;
    }
    return false;
}

FullBacklogListener::~FullBacklogListener()
{
    for (const int filler : m_fillers)
        ::close(filler);
    ::close(m_listener);
}

} // namespace TestSupport
