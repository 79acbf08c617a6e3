/*
 * Turns a SOAP time-out setting into a point on the steady clock and answers how much of it is
 * left, in the forms that poll() and waits in slices take. The largest time point stands for no
 * deadline, and each query checks for it before doing any arithmetic.
 */
#include "Deadline.h"

#include <algorithm>
#include <limits>

namespace WebService {

namespace {

constexpr Deadline::Clock::time_point never = Deadline::Clock::time_point::max();

} // namespace

Deadline Deadline::after(int soapTimeout)
{
    if (soapTimeout == 0)
        return Deadline(never);
    // Negative settings are microseconds, so -500000 gives half a second; positive ones are whole
    // seconds.
    const std::chrono::microseconds duration =
        soapTimeout > 0 ? std::chrono::microseconds(std::chrono::seconds(soapTimeout))
                        : std::chrono::microseconds(-static_cast<long long>(soapTimeout));
    return Deadline(Clock::now() + duration);
}

bool Deadline::passed() const
{
    return m_at != never && Clock::now() >= m_at;
}

int Deadline::pollTimeoutMs() const
{
    if (m_at == never)
        return -1;
    const auto left = m_at - Clock::now();
    if (left <= Clock::duration::zero())
        return 0;
    // Rounded up, so a wait never ends just before the deadline and spins once more.
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    // Capped at the largest int, so a far deadline still fits poll()'s int argument.
    return static_cast<int>(std::min<long long>(milliseconds, std::numeric_limits<int>::max()));
}

std::chrono::milliseconds Deadline::remainingWithin(std::chrono::milliseconds slice) const
{
    if (m_at == never)
        return slice;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_at - Clock::now());
    // A deadline already passed gives zero rather than a negative wait.
    return std::clamp(left, std::chrono::milliseconds::zero(), slice);
}

} // namespace WebService
