/*
 * Keeps a bounded list of the calls made to the fake Vorin service, guarded by one mutex. A
 * capacity of zero means no recording. start sets the capacity and drops the oldest calls beyond
 * it, and record drops the oldest call when the list is full. The readers return copies, so
 * callers can go through them while recording goes on.
 */
#include "CallRecorder.h"

#include <algorithm>
#include <iterator>

namespace VorinService {

void CallRecorder::start(std::size_t capacity)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_capacity = capacity;
    // E.g. 5 recorded calls and start(3) drop the 2 oldest, and start(0) drops them all.
    while (m_calls.size() > m_capacity)
        m_calls.pop_front();
}

bool CallRecorder::isRecording() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_capacity > 0;
}

void CallRecorder::record(RecordedCall call)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Calls arriving while the capacity is zero are dropped.
    if (m_capacity == 0)
        return;
    // E.g. with capacity 2 and calls A, B, recording C leaves B, C.
    if (m_calls.size() == m_capacity)
        m_calls.pop_front();
    m_calls.push_back(std::move(call));
}

std::vector<RecordedCall> CallRecorder::calls() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return {m_calls.begin(), m_calls.end()};
}

std::vector<RecordedCall> CallRecorder::callsOf(const std::string &operation) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<RecordedCall> matching;
    // Keeps the recorded order among the matching calls.
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(matching),
                 [&operation](const RecordedCall &call) { return call.operation == operation; });
    return matching;
}

void CallRecorder::clear()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Only the calls go, so recording continues with the same capacity.
    m_calls.clear();
}

} // namespace VorinService
