#pragma once

#include <chrono>

namespace WebService {

// The moment by which a step of a service call must have ended, from one of the SOAP runtime's
// time-out settings (seconds when positive, microseconds when negative, none when zero).
class Deadline final
{
public:
    using Clock = std::chrono::steady_clock;

    // A deadline `soapTimeout` from now; never when `soapTimeout` is zero.
    static Deadline after(int soapTimeout);

    bool passed() const;
    // What is left, as poll() takes it: at least 1 ms while time is left, 0 once it has passed,
    // -1 (wait without end) for no deadline.
    int pollTimeoutMs() const;
    // What is left, but at most `slice`; `slice` for no deadline.
    std::chrono::milliseconds remainingWithin(std::chrono::milliseconds slice) const;

private:
    explicit Deadline(Clock::time_point at)
        : m_at(at)
    {}

    Clock::time_point m_at;
};

} // namespace WebService
