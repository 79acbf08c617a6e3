/*
 * Holds accepted or kept-open sockets in a vector and advances each one only when the polling
 * thread calls handle with poll results in the order appendPollEntries produced. Bytes go through
 * takeBytes, which feeds RequestFraming and passes a connection with a whole head to the
 * HeadArrived callback, removing it from the list. A head that grows too long, or one begun but
 * not finished in time, is refused: a reply is sent, the write side is shut and the connection
 * drains until kDrainTime runs out. Every socket left in the list is closed by handle, closeAll or
 * the destructor.
 */
#include "WaitingConnections.h"

#include "HttpReplies.h"

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>

namespace VorinService {
namespace {

// Far beyond any head a SOAP client sends; a longer one is refused.
const std::size_t kMaxHeadBytes = 64 * 1024;
// How long a refused client may go on sending before the connection is closed; closing at once
// could reset the connection and take the refusal with it.
const std::chrono::seconds kDrainTime(1);

// Bare CR/LF bytes, such as those sent between requests, do not count as the start of a head, so a
// connection sending only those is closed silently when its time runs out.
bool headBegun(const std::string &received)
{
    return received.find_first_not_of("\r\n") != std::string::npos;
}

// The send is non-blocking and cannot raise SIGPIPE; a short or failed send is not retried.
void send(int socket, const std::string &bytes)
{
    // A refusal fits a fresh socket's send buffer; a client that does not read loses it.
    [[maybe_unused]] const ssize_t sent =
        ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

} // namespace

WaitingConnections::WaitingConnections(const ServerLimits &limits, HeadArrived headArrived)
    : m_limits(limits)
    , m_headArrived(std::move(headArrived))
{}

WaitingConnections::~WaitingConnections()
{
    closeAll();
}

// Until its first head is whole, a fresh connection has headTimeout to live.
void WaitingConnections::addNew(int socket, Clock::time_point now)
{
    Waiting &waiting = m_waiting.emplace_back();
    waiting.connection.socket = socket;
    waiting.deadline = now + m_limits.headTimeout;
}

// Bytes already read after the previous answer are fed back through takeBytes, so a pipelined head
// that is already whole is handed on at once; only a connection still waiting is queued.
void WaitingConnections::addKept(ClientConnection connection, Clock::time_point now)
{
    Waiting waiting;
    waiting.silentSinceAnswer = true;
    waiting.deadline = now + m_limits.receiveTimeout;
    const std::string received = std::move(connection.received);
    waiting.connection = std::move(connection);
    if (takeBytes(waiting, received.data(), received.size(), now) == Outcome::Wait)
        m_waiting.push_back(std::move(waiting));
}

// handle reads polled[i] as the entry for m_waiting[i], so nothing may be added or removed between
// this call and handle.
void WaitingConnections::appendPollEntries(std::vector<pollfd> &entries) const
{
    for (const Waiting &waiting : m_waiting)
        entries.push_back({waiting.connection.socket, POLLIN, 0});
}

void WaitingConnections::handle(const pollfd *polled, Clock::time_point now)
{
    // The list is rebuilt: handed-on connections are dropped without closing, and those that end
    // with Close are closed here.
    std::vector<Waiting> stillWaiting;
    stillWaiting.reserve(m_waiting.size());
    for (std::size_t at = 0; at < m_waiting.size(); ++at) {
        Waiting &waiting = m_waiting[at];
        Outcome outcome = Outcome::Wait;
        // Any event, including POLLHUP or POLLERR, leads to a recv, which then reports the hang-up
        // or the error.
        if (polled[at].revents != 0)
            outcome = readFrom(waiting, now);
        // The deadline is checked even after data arrived, so a client that keeps trickling bytes
        // without finishing its head still runs out of time.
        if (outcome == Outcome::Wait && waiting.deadline <= now)
            outcome = runOutOfTime(waiting, now);
        if (outcome == Outcome::Wait)
            stillWaiting.push_back(std::move(waiting));
        else if (outcome == Outcome::Close)
            ::close(waiting.connection.socket);
    }
    m_waiting = std::move(stillWaiting);
}

// Empty when no connection is waiting.
std::optional<WaitingConnections::Clock::time_point> WaitingConnections::nextDeadline() const
{
    std::optional<Clock::time_point> next;
    for (const Waiting &waiting : m_waiting) {
        if (!next || waiting.deadline < *next)
            next = waiting.deadline;
    }
    return next;
}

void WaitingConnections::closeAll()
{
    for (const Waiting &waiting : m_waiting)
        ::close(waiting.connection.socket);
    m_waiting.clear();
}

WaitingConnections::Outcome WaitingConnections::readFrom(Waiting &waiting, Clock::time_point now)
{
    // At most 16 KiB per poll round; the rest stays in the socket until the next round.
    std::array<char, 16384> buffer;
    const ssize_t count =
        ::recv(waiting.connection.socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (count < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? Outcome::Wait
                                                                         : Outcome::Close;
    if (count == 0)
        return Outcome::Close;
    // A refused connection's input is read only to be dropped, so the client's send does not stall
    // before the drain ends.
    if (waiting.closing)
        return Outcome::Wait;
    return takeBytes(waiting, buffer.data(), static_cast<std::size_t>(count), now);
}

WaitingConnections::Outcome WaitingConnections::takeBytes(Waiting &waiting, const char *bytes,
                                                          std::size_t length, Clock::time_point now)
{
    std::string &received = waiting.connection.received;
    const bool begunBefore = headBegun(received);
    received.append(bytes, length);
    // A kept connection has receiveTimeout while it is silent; at its first non-CR/LF byte the
    // clock restarts with headTimeout.
    if (waiting.silentSinceAnswer && !begunBefore && headBegun(received)) {
        waiting.silentSinceAnswer = false;
        waiting.deadline = now + m_limits.headTimeout;
    }
    waiting.head.take(bytes, length);
    if (waiting.head.complete()) {
        // The connection is moved out, so waiting.connection must not be used after this; handle
        // drops the entry.
        m_headArrived(std::move(waiting.connection));
        return Outcome::HeadArrived;
    }
    // Checked only after the completion test, so a head that completes within this chunk is handed
    // on even when the chunk pushed received past the limit.
    if (received.size() > kMaxHeadBytes)
        return refuse(waiting, HttpReplies::status(431), now);
    return Outcome::Wait;
}

WaitingConnections::Outcome WaitingConnections::runOutOfTime(Waiting &waiting,
                                                             Clock::time_point now)
{
    // A connection that is draining, or that sent nothing beyond CR/LF, is closed without a reply.
    if (waiting.closing || !headBegun(waiting.connection.received))
        return Outcome::Close;
    return refuse(waiting,
                  HttpReplies::soap12SenderFault("The request head did not arrive whole within " +
                                                 std::to_string(m_limits.headTimeout.count()) +
                                                 " s"),
                  now);
}

WaitingConnections::Outcome WaitingConnections::refuse(Waiting &waiting, const std::string &reply,
                                                       Clock::time_point now)
{
    send(waiting.connection.socket, reply);
    // Shutting the write side sends the reply's end while the socket stays open for draining; if
    // the shutdown fails, the connection is closed at once.
    if (::shutdown(waiting.connection.socket, SHUT_WR) != 0)
        return Outcome::Close;
    // Nothing more is parsed, so the buffered bytes are released.
    waiting.connection.received = std::string();
    waiting.closing = true;
    waiting.deadline = now + kDrainTime;
    return Outcome::Wait;
}

} // namespace VorinService
