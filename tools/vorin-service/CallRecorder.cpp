#include "CallRecorder.h"

#include <algorithm>
#include <iterator>

namespace VorinService {

void CallRecorder::record(RecordedCall call)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(std::move(call));
}

std::vector<RecordedCall> CallRecorder::calls() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

std::vector<RecordedCall> CallRecorder::callsOf(const std::string &operation) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<RecordedCall> matching;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(matching),
                 [&operation](const RecordedCall &call) { return call.operation == operation; });
    return matching;
}

void CallRecorder::clear()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

} // namespace VorinService
