#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace VorinService {

// What one request, and all connections together, may take from the service.
struct ServerLimits
{
    // Far above the largest requests the plug-in sends (an estimate of some 300,000 rows is
    // below 100 MiB), far below what would strain the machine.
    static constexpr std::uint64_t kDefaultMaxRequestBytes = std::uint64_t(256) << 20;
    // Far above the few connections the plug-in opens at once.
    static constexpr std::size_t kDefaultMaxConnections = 256;

    // The largest request body accepted; a larger one is refused with 413.
    std::uint64_t maxRequestBytes = kDefaultMaxRequestBytes;
    // A new connection's first request head must be whole within this time, and so must a later
    // request's head from its first byte on; otherwise the connection is closed, after a
    // time-out fault when part of a head came.
    std::chrono::seconds headTimeout{5};
    // A client that sends nothing for this long in the middle of a request body is answered
    // with a time-out fault; a connection kept open after an answer that stays silent this long
    // is let go.
    std::chrono::seconds receiveTimeout{30};
    // Connections held at once, waiting for a head or being served; further ones wait in the
    // listen backlog until one of them closes.
    std::size_t maxConnections = kDefaultMaxConnections;
};

} // namespace VorinService
