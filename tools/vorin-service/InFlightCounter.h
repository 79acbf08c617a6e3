#pragma once

#include <mutex>

namespace VorinService {

// Counts the requests being handled at once and remembers the highest count seen.
class InFlightCounter final
{
public:
    // Counts one request for as long as it lives.
    class Scope final
    {
    public:
        explicit Scope(InFlightCounter &counter);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        InFlightCounter &m_counter;
    };

    int current() const;
    int maximum() const;
    void reset();

private:
    void enter();
    void leave();

    mutable std::mutex m_mutex;
    int m_current = 0;
    int m_maximum = 0;
};

} // namespace VorinService
