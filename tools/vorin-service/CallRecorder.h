#pragma once

#include "RecordedCall.h"

#include <mutex>
#include <vector>

namespace VorinService {

// Keeps every request in the order of arrival, so tests can read back what a client sent.
class CallRecorder final
{
public:
    void record(RecordedCall call);
    std::vector<RecordedCall> calls() const;
    std::vector<RecordedCall> callsOf(const std::string &operation) const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<RecordedCall> m_calls;
};

} // namespace VorinService
