#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace TestSupport {

// A server on 127.0.0.1 that answers one request with a reply it sends the way a slow or
// hostile service does: the head at once, then the rest one byte at a time with a pause before
// each, and afterwards, if asked, it keeps the connection open without a word until it is
// released or destroyed. It reports how much it sent and whether it still holds the connection,
// so a test can tell whether its client waited for the whole reply.
class PacedReplyResponder final
{
public:
    struct Reply
    {
        std::string head;
        std::string paced;
        std::chrono::milliseconds pause{0};
        bool holdOpen = false;
    };

    explicit PacedReplyResponder(Reply reply);
    ~PacedReplyResponder();

    PacedReplyResponder(const PacedReplyResponder &) = delete;
    PacedReplyResponder &operator=(const PacedReplyResponder &) = delete;

    std::string url() const;

    // Bytes of the reply sent so far.
    std::size_t sentBytes() const;
    // Whether the reply's connection is open and the responder is still sending or holding it.
    bool stillAnswering() const;
    // Lets go of a held connection, and stops a paced reply.
    void release();

private:
    void serve();
    bool pauseUnlessReleased(std::chrono::milliseconds pause);

    const Reply m_reply;
    int m_listener = -1;
    std::uint16_t m_port = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_release = false;
    bool m_answering = false;
    std::size_t m_sent = 0;
    std::thread m_thread;
};

} // namespace TestSupport
