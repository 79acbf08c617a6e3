#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace VorinService {

// Raised once when the server stops; waits (for injected delays) end early when it is raised.
class StopSignal final
{
public:
    void raise();
    bool raised() const;
    // Waits for the given time; true when the signal was raised meanwhile.
    bool waitFor(std::chrono::milliseconds duration) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_raised;
    bool m_isRaised = false;
};

} // namespace VorinService
