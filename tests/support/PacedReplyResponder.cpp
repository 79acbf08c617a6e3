/*
 * The constructor binds a loopback port chosen by the system and then starts serve on its own
 * thread. Serve accepts one connection, reads the request, then sends the head and the paced bytes
 * and counts each one. The mutex guards the counters and the release flag, and the condition
 * variable wakes both the pacing pauses and the final hold, so release or destruction cuts the
 * reply short.
 */
#include "PacedReplyResponder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace TestSupport {

namespace {

// The longest the responder holds a connection or paces a reply: a client that waits for it
// all then fails its test instead of hanging it.
constexpr std::chrono::seconds longestAnswer{60};

// Reads the request: its head and as much body as the head announces.
void readRequest(int connection)
{
    std::string received;
    char buffer[16384];
    for (;;) {
        const auto headEnd = received.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            const auto lengthAt = received.find("Content-Length:");
            // 15 is the length of "Content-Length:", so stoul starts just after the colon and
            // skips the leading blanks; a match found only in the body counts as no length.
            const std::size_t length =
                lengthAt < headEnd ? std::stoul(received.substr(lengthAt + 15)) : 0;
            // For example, a head ending at 100 with a length of 20 is complete once 124 bytes
            // have arrived.
            if (received.size() >= headEnd + 4 + length)
                return;
        }
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        received.append(buffer, static_cast<std::size_t>(n));
    }
}

bool sendBytes(int connection, const char *bytes, std::size_t size)
{
    // A short send counts as a failure, and MSG_NOSIGNAL makes a closed peer give an error instead
    // of SIGPIPE.
    return ::send(connection, bytes, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size);
}

} // namespace

PacedReplyResponder::PacedReplyResponder(Reply reply)
    : m_reply(std::move(reply))
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
        ::listen(m_listener, 4) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        throw std::runtime_error("PacedReplyResponder: cannot listen on 127.0.0.1");
    m_port = ntohs(address.sin_port);
    m_thread = std::thread(&PacedReplyResponder::serve, this);
}

PacedReplyResponder::~PacedReplyResponder()
{
    // Releasing first wakes a serve that is pausing or holding, so the join does not wait out a
    // pause or the hold.
    release();
    // Shutting the listener down wakes an accept that is still waiting.
    ::shutdown(m_listener, SHUT_RDWR);
    m_thread.join();
    ::close(m_listener);
}

std::string PacedReplyResponder::url() const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/vorin30/ws/bim.z9ws";
}

std::size_t PacedReplyResponder::sentBytes() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_sent;
}

bool PacedReplyResponder::stillAnswering() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_answering;
}

void PacedReplyResponder::release()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_release = true;
    }
    m_released.notify_all();
}

bool PacedReplyResponder::pauseUnlessReleased(std::chrono::milliseconds pause)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // True only if the whole pause passed; false at once if release was already set, because the
    // predicate is checked before waiting.
    return !m_released.wait_for(lock, pause, [this] { return m_release; });
}

void PacedReplyResponder::serve()
{
    // Only one connection is ever accepted; a failed accept, as after the shutdown, ends the
    // thread without an answer.
    const int connection = ::accept(m_listener, nullptr, nullptr);
    if (connection < 0)
        return;
    readRequest(connection);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_answering = true;
    }
    const auto count = [this](std::size_t bytes) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_sent += bytes;
    };
    bool open = sendBytes(connection, m_reply.head.data(), m_reply.head.size());
    if (open)
        count(m_reply.head.size());
    // The deadline bounds only the paced part: 1000 bytes at 100 ms each would take 100 s, so the
    // loop stops after about 60 s.
    const auto giveUpAt = std::chrono::steady_clock::now() + longestAnswer;
    for (std::size_t next = 0; open && next < m_reply.paced.size(); ++next) {
        // Each byte needs time left, a full pause without release and a successful send; as soon
        // as one of these fails, open becomes false and sending stops.
        open = std::chrono::steady_clock::now() < giveUpAt && pauseUnlessReleased(m_reply.pause) &&
               sendBytes(connection, m_reply.paced.data() + next, 1);
        if (open)
            count(1);
    }
    if (open && m_reply.holdOpen)
        pauseUnlessReleased(longestAnswer);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_answering = false;
    }
    ::close(connection);
}

} // namespace TestSupport
