/*
 * A one-way flag under a mutex, and raise wakes every thread blocked in waitFor.
 */
#include "StopSignal.h"

namespace VorinService {

void StopSignal::raise()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_isRaised = true;
    }
    m_raised.notify_all();
}

bool StopSignal::raised() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_isRaised;
}

bool StopSignal::waitFor(std::chrono::milliseconds duration) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate ignores spurious wakeups and returns true at once when the flag was raised
    // earlier.
    return m_raised.wait_for(lock, duration, [this] { return m_isRaised; });
}

} // namespace VorinService
