#pragma once

#include "RecordedCall.h"

#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

namespace VorinService {

// Keeps requests in the order of arrival, so tests can read back what a client sent. It keeps
// nothing until a test starts it, and then only the most recent calls up to its capacity, so
// a long-running service does not grow with every request.
class CallRecorder final
{
public:
    static constexpr std::size_t kDefaultCapacity = 10000;

    void start(std::size_t capacity = kDefaultCapacity);
    bool isRecording() const;
    void record(RecordedCall call);
    std::vector<RecordedCall> calls() const;
    std::vector<RecordedCall> callsOf(const std::string &operation) const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::size_t m_capacity = 0;
    std::deque<RecordedCall> m_calls;
};

} // namespace VorinService
