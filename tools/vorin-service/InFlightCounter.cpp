/*
 * A Scope calls enter when it is built and leave when it is destroyed. Both update the two counts
 * under one mutex, and maximum reports the peak seen since the last reset.
 */
#include "InFlightCounter.h"

#include <algorithm>

namespace VorinService {

InFlightCounter::Scope::Scope(InFlightCounter &counter)
    : m_counter(counter)
{
    m_counter.enter();
}

InFlightCounter::Scope::~Scope()
{
    m_counter.leave();
}

int InFlightCounter::current() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_current;
}

int InFlightCounter::maximum() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_maximum;
}

void InFlightCounter::reset()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Resets the peak to the current count, not to zero: with two requests still in flight, the
    // maximum becomes 2.
    m_maximum = m_current;
}

void InFlightCounter::enter()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_maximum = std::max(m_maximum, ++m_current);
}

void InFlightCounter::leave()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    --m_current;
}

} // namespace VorinService
