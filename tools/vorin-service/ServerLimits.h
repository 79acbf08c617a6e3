#pragma once

#include <chrono>
#include <cstdint>

namespace VorinService {

// What one request may take from the service.
struct ServerLimits
{
    // Far above the largest requests the plug-in sends (an estimate of some 300,000 rows is
    // below 100 MiB), far below what would strain the machine.
    static constexpr std::uint64_t kDefaultMaxRequestBytes = std::uint64_t(256) << 20;

    // The largest request body accepted; a larger one is refused with 413.
    std::uint64_t maxRequestBytes = kDefaultMaxRequestBytes;
    // A client that sends nothing for this long is answered with a time-out fault (in the
    // middle of a request) or let go (between requests).
    std::chrono::seconds receiveTimeout{30};
};

} // namespace VorinService
