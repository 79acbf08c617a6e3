#pragma once

#include "ClientConnection.h"
#include "RequestFraming.h"
#include "ServerLimits.h"

#include <poll.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace VorinService {

// The connections that wait for the head of their next request. They hold no thread: the
// server's polling thread reads what arrives on them and hands a connection on as soon as its
// head is whole. A new connection must bring its first head within the head time-out; a
// connection kept open after an answer may stay silent for the receive time-out, and once its
// next request begins, that head must be whole within the head time-out too. A connection out
// of time is closed, after a time-out fault when part of a head came.
class WaitingConnections final
{
public:
    using Clock = std::chrono::steady_clock;
    using HeadArrived = std::function<void(ClientConnection)>;

    WaitingConnections(const ServerLimits &limits, HeadArrived headArrived);
    ~WaitingConnections();
    WaitingConnections(const WaitingConnections &) = delete;
    WaitingConnections &operator=(const WaitingConnections &) = delete;

    // A connection just accepted.
    void addNew(int socket, Clock::time_point now);
    // A connection whose previous request was answered, with what was read of its next one.
    void addKept(ClientConnection connection, Clock::time_point now);
    std::size_t size() const { return m_waiting.size(); }

    // One entry per connection, in order, to be polled.
    void appendPollEntries(std::vector<pollfd> &entries) const;
    // Reads from the connections whose polled entries (in the order appended) report input,
    // then deals with those out of time.
    void handle(const pollfd *polled, Clock::time_point now);
    // When the next connection runs out of time.
    std::optional<Clock::time_point> nextDeadline() const;
    void closeAll();

private:
    struct Waiting
    {
        ClientConnection connection;
        RequestFraming head;
        Clock::time_point deadline;
        // Kept open after an answer, and nothing of the next request came yet.
        bool silentSinceAnswer = false;
        // Refused: nothing more is read, what the client still sends is dropped until it
        // closes or the drain time is over.
        bool closing = false;
    };
    enum class Outcome { Wait, HeadArrived, Close };

    Outcome readFrom(Waiting &waiting, Clock::time_point now);
    Outcome takeBytes(Waiting &waiting, const char *bytes, std::size_t length,
                      Clock::time_point now);
    Outcome runOutOfTime(Waiting &waiting, Clock::time_point now);
    Outcome refuse(Waiting &waiting, const std::string &reply, Clock::time_point now);

    const ServerLimits m_limits;
    const HeadArrived m_headArrived;
    std::vector<Waiting> m_waiting;
};

} // namespace VorinService
