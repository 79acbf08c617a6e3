#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

// One HTTP request as it arrived, byte for byte, with its parts split out.
struct RecordedRequest
{
    std::string raw;
    std::string requestLine;
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;

    // The value of a header (name in any case), empty when absent.
    std::string header(const std::string &name) const;
};

// A minimal HTTP/1.1 server on 127.0.0.1 for wire tests: it records every request
// and answers each connection with the next queued reply, sent exactly as given,
// then closes the connection. It knows nothing of SOAP, so replies are the test's
// own text and never the output of the code under test.
class RawHttpResponder final
{
public:
    RawHttpResponder();
    ~RawHttpResponder();

    RawHttpResponder(const RawHttpResponder &) = delete;
    RawHttpResponder &operator=(const RawHttpResponder &) = delete;

    std::uint16_t port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string url(const std::string &path = "/vorin30/ws/bim.z9ws") const;

    // Queues the exact bytes of one reply (status line, headers and body).
    void enqueueRawReply(std::string bytes);
    // Queues a reply with the given status and body, with Content-Length.
    void enqueueReply(const std::string &body, int status = 200,
                      const std::string &contentType = "application/soap+xml; charset=utf-8");

    std::vector<RecordedRequest> requests() const;
    RecordedRequest lastRequest() const;

    static std::string httpReply(const std::string &body, int status,
                                 const std::string &contentType);

private:
    void serve();
    void answer(int connection);

    int m_listener = -1;
    std::uint16_t m_port = 0;
    mutable std::mutex m_mutex;
    std::deque<std::string> m_replies;
    std::vector<RecordedRequest> m_requests;
    std::thread m_thread;
};

} // namespace TestSupport
