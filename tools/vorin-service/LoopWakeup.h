#pragma once

namespace VorinService {

// Wakes a thread that waits in poll() from any other thread, through an event descriptor it
// polls among its sockets.
class LoopWakeup final
{
public:
    // Throws std::system_error when no descriptor is left.
    LoopWakeup();
    ~LoopWakeup();
    LoopWakeup(const LoopWakeup &) = delete;
    LoopWakeup &operator=(const LoopWakeup &) = delete;

    int descriptor() const { return m_descriptor; }
    void wake();
    // Takes back the wake-ups, so that the next poll waits again.
    void clear();

private:
    int m_descriptor;
};

} // namespace VorinService
