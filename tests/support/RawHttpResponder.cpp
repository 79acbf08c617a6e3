/*
 * One background thread accepts loopback connections one at a time. Answer reads a whole request,
 * records it, takes the next queued reply and half-closes the connection. The mutex guards the
 * reply queue and the recorded requests, which the test thread and the serving thread share. A
 * reply must be queued before its client connects; a connection with nothing queued gets no reply,
 * only the closed write side.
 */
#include "RawHttpResponder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace TestSupport {

namespace {

const std::string headerEnd = "\r\n\r\n";
const int kReceiveTimeoutSeconds = 10;

// The announced body length; a missing or malformed one counts as no body.
std::size_t contentLength(const std::string &text)
{
    // Only plain digits count, so "-1", "0x10" or an empty value give 0, and a value too large for
    // unsigned long also gives 0.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return 0;
    try {
        return std::stoul(text);
    } catch (const std::out_of_range &) {
        return 0;
    }
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string trimmed(const std::string &text)
{
    // Spaces and tabs are trimmed from the front, and carriage returns also from the back; a value
    // of only blanks gives an empty string.
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

RecordedRequest parseHead(const std::string &head)
{
    RecordedRequest request;
    std::size_t lineStart = 0;
    // The request line is everything before the first CRLF. Callers pass the head with its final
    // CRLF kept, so the last header line is found, and the loop stops once that CRLF ends the
    // text.
    std::size_t lineEnd = head.find("\r\n");
    request.requestLine = head.substr(0, lineEnd);
    while (lineEnd != std::string::npos && lineEnd + 2 < head.size()) {
        lineStart = lineEnd + 2;
        lineEnd = head.find("\r\n", lineStart);
        const std::string line = head.substr(lineStart, lineEnd - lineStart);
        const auto colon = line.find(':');
        if (colon != std::string::npos)
            request.headers[lowerCase(line.substr(0, colon))] = trimmed(line.substr(colon + 1));
    }
    return request;
}

bool sendAll(int connection, const std::string &bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n =
            ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Any other status gets the word "Status", so 503 goes out as "HTTP/1.1 503 Status".
const char *reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

std::string RecordedRequest::header(const std::string &name) const
{
    const auto found = headers.find(lowerCase(name));
    return found == headers.end() ? std::string() : found->second;
}

RawHttpResponder::RawHttpResponder()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listener < 0)
        throw std::runtime_error("RawHttpResponder: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    // The socket is closed before throwing, because the destructor does not run when the
    // constructor throws.
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 16) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(m_listener);
        throw std::runtime_error("RawHttpResponder: cannot listen on 127.0.0.1");
    }
    m_port = ntohs(address.sin_port);
    m_thread = std::thread(&RawHttpResponder::serve, this);
}

RawHttpResponder::~RawHttpResponder()
{
    // Shutting the listener down wakes the blocked accept.
    ::shutdown(m_listener, SHUT_RDWR);
    m_thread.join();
    ::close(m_listener);
}

std::string RawHttpResponder::url(const std::string &path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void RawHttpResponder::enqueueRawReply(std::string bytes)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_replies.push_back(std::move(bytes));
}

void RawHttpResponder::enqueueReply(const std::string &body, int status,
                                    const std::string &contentType)
{
    enqueueRawReply(httpReply(body, status, contentType));
}

std::string RawHttpResponder::httpReply(const std::string &body, int status,
                                        const std::string &contentType)
{
    // Body "ok" with 404 gives "HTTP/1.1 404 Not Found", the content type, "Content-Length: 2",
    // "Connection: close", an empty line, then "ok".
    return "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) +
           "\r\nContent-Type: " + contentType +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

std::vector<RecordedRequest> RawHttpResponder::requests() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

RecordedRequest RawHttpResponder::lastRequest() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.empty() ? RecordedRequest() : m_requests.back();
}

void RawHttpResponder::serve()
{
    for (;;) {
        // Connections are answered strictly in turn; accept fails once the destructor shuts the
        // listener down, and that ends the loop.
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            return;
        // A client that stops sending must not hold the responder (and its destructor) forever.
        const timeval receiveTimeout{kReceiveTimeoutSeconds, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &receiveTimeout, sizeof receiveTimeout);
        answer(connection);
        ::close(connection);
    }
}

void RawHttpResponder::answer(int connection)
{
    std::string received;
    char buffer[65536];
    std::size_t bodyStart = std::string::npos;
    std::size_t expected = 0;
    // Reading continues until the head's end is found and the announced body has arrived, or until
    // the peer closes, fails or the receive timeout passes.
    while (bodyStart == std::string::npos || received.size() < bodyStart + expected) {
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        received.append(buffer, static_cast<std::size_t>(n));
        if (bodyStart == std::string::npos) {
            const auto end = received.find(headerEnd);
            if (end == std::string::npos)
                continue;
            // For example, if CRLFCRLF starts at 120 the body starts at 124, and with
            // Content-Length 30 reading stops once 154 bytes are in.
            bodyStart = end + headerEnd.size();
            const std::string length =
                parseHead(received.substr(0, end + 2)).header("Content-Length");
            expected = contentLength(length);
        }
    }
    // A request cut off before its head ended is still recorded: it is parsed from everything
    // received and has no body.
    RecordedRequest request = parseHead(
        received.substr(0, bodyStart == std::string::npos ? received.size() : bodyStart - 2));
    request.raw = received;
    if (bodyStart != std::string::npos)
        request.body = received.substr(bodyStart);
    // The request is recorded and its reply taken under one lock, so a test that sees the request
    // also sees its reply gone from the queue.
    const std::string reply = [&] {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(std::move(request));
        if (m_replies.empty())
            return std::string();
        std::string next = std::move(m_replies.front());
        m_replies.pop_front();
        return next;
    }();
    // Shutting down the write side gives the client end of stream, and with nothing queued that
    // end of stream is its whole reply.
    if (!reply.empty())
        sendAll(connection, reply);
    ::shutdown(connection, SHUT_WR);
}

} // namespace TestSupport
