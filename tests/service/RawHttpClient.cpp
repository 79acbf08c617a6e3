/*
 * Builds raw HTTP requests and exchanges them with the service over one loopback TCP connection. A
 * RawHttpClient connects when it is constructed and closes the socket when it is destroyed. send
 * writes every byte or reports failure. readReply collects bytes until one reply with a
 * Content-Length is whole, and keeps any surplus in m_unread so pipelined replies come back one
 * per call; hasInput looks at that surplus before it polls the socket. The free functions compose
 * the request text: head writes the fixed request line, Host and content type, then the caller's
 * framing line and optional Basic credentials, and httpPost or chunkedHttpPost append the body in
 * one of the two framings.
 */
#include "RawHttpClient.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace {

std::string authorisation(const std::string &user, const std::string &password)
{
    // An empty user sends no Authorization header at all, so the request reaches the service
    // without credentials and the password is ignored.
    if (user.empty())
        return {};
    // Basic credentials are user and password joined by a colon and encoded as base64; for user u
    // and password p the header carries the base64 of u:p.
    const QByteArray credentials = QByteArray::fromStdString(user + ":" + password).toBase64();
    return "Authorization: Basic " + credentials.toStdString() + "\r\n";
}

std::string head(const std::string &user, const std::string &password,
                 const std::string &contentType, const std::string &framing)
{
    // The framing argument must be a complete header line ending in CRLF; the last CRLF here
    // closes the head, so the body is appended directly after it.
    return "POST /vorin30/ws/bim.z9ws HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + contentType +
           "\r\n" + framing + authorisation(user, password) + "\r\n";
}

// The announced body length of a complete head, or -1 when it has none.
long long contentLength(const std::string &head)
{
    // The search starts at a CRLF so the start line cannot match, and the match is case-sensitive;
    // atoll then skips the spaces after the colon.
    const std::string name = "\r\nContent-Length:";
    const std::size_t at = head.find(name);
    // A result of -1 marks a head without the header; readReply then never counts the reply as
    // complete and waits for the close or the deadline.
    return at == std::string::npos ? -1 : std::atoll(head.c_str() + at + name.size());
}

} // namespace

bool RawHttpReply::hasHeader(const std::string &line) const
{
    // The line must match a whole header line bounded by CRLF on both sides. The stored head keeps
    // the CRLF after its last line, so the last header matches too, while the status line has no
    // CRLF before it and never matches.
    return head.find("\r\n" + line + "\r\n") != std::string::npos;
}

RawHttpClient::RawHttpClient(int port)
    : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
{
    // Zero-initialised so that every field of sockaddr_in not set below is zero.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Both a failed socket() and a refused connection throw, so construction only succeeds with a
    // connected socket.
    if (m_socket < 0 ||
        ::connect(m_socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot connect to the service");
}

RawHttpClient::~RawHttpClient()
{
    ::close(m_socket);
}

bool RawHttpClient::send(const std::string &bytes)
{
    // send may take fewer bytes than it is offered, so the loop resends the rest from where the
    // last call stopped.
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t written =
            ::send(m_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        // Zero and an error both count as the server no longer taking bytes; part of the request
        // may already have gone out.
        if (written <= 0)
            return false;
        sent += static_cast<std::size_t>(written);
    }
    return true;
}

RawHttpReply RawHttpClient::readReply(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string received;
    // Bytes left over from the previous reply are examined first, so a pipelined reply that has
    // already arrived is returned without reading the socket.
    received.swap(m_unread);
    bool closed = false;
    char buffer[65536];
    for (;;) {
        const std::size_t headEnd = received.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            // Passing the head up to and including its last CRLF lets contentLength find the
            // header on any line while keeping its search out of the body.
            const long long length = contentLength(received.substr(0, headEnd + 2));
            const std::size_t replyEnd = headEnd + 4 + static_cast<std::size_t>(length);
            // Completion needs a Content-Length and all of its bytes. For example, with the blank
            // line found at 36 and Content-Length 10, replyEnd is 36 + 4 + 10 = 50, and bytes from
            // 50 onward are saved for the next call.
            if (length >= 0 && received.size() >= replyEnd) {
                m_unread = received.substr(replyEnd);
                received.resize(replyEnd);
                break;
            }
        }
        // The wait is recomputed before every poll, so limit bounds the whole call rather than
        // each poll.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{m_socket, POLLIN, 0};
        // A spent deadline, and a poll that times out or fails, both end the wait with closed left
        // false.
        if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0)
            break;
        const ssize_t count = ::recv(m_socket, buffer, sizeof buffer, 0);
        // recv returning zero means the server closed its end; an error is treated the same way.
        if (count <= 0) {
            closed = true;
            break;
        }
        received.append(buffer, static_cast<std::size_t>(count));
    }
    RawHttpReply reply;
    reply.closed = closed;
    const std::size_t headEnd = received.find("\r\n\r\n");
    // Anything that does not start with an HTTP/1.1 status line and a whole head comes back with
    // status 0, an empty head and body, and only closed set.
    if (received.compare(0, 9, "HTTP/1.1 ") != 0 || headEnd == std::string::npos)
        return reply;
    // atoi reads the status code after the nine-character prefix and stops at the space before the
    // reason phrase.
    reply.status = std::atoi(received.c_str() + 9);
    // The head keeps the CRLF of its last line, which hasHeader relies on. After a complete read
    // the body is exactly Content-Length bytes.
    reply.head = received.substr(0, headEnd + 2);
    reply.body = received.substr(headEnd + 4);
    return reply;
}

bool RawHttpClient::hasInput() const
{
    pollfd readable{m_socket, POLLIN, 0};
    // Saved bytes count as input without polling. A zero timeout makes poll only look, and a
    // connection the server closed also reports as readable.
    return !m_unread.empty() || ::poll(&readable, 1, 0) == 1;
}

const char soap12Namespace[] = "http://www.w3.org/2003/05/soap-envelope";

std::string soapEnvelope(const std::string &body, const std::string &envelopeNamespace)
{
    // The prefixes ns1 and ns2 are bound to CM_BIM and bimPack so that bodies passed in can use
    // them; env is bound to the namespace argument, which lets tests send envelopes of another
    // SOAP version.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><env:Envelope xmlns:env=\"" +
           envelopeNamespace + "\" xmlns:ns1=\"CM_BIM\" xmlns:ns2=\"bimPack\"><env:Body>" + body +
           "</env:Body></env:Envelope>";
}

std::string httpPost(const std::string &body, const std::string &user, const std::string &password,
                     const std::string &contentType)
{
    // Content-Length counts the body's bytes as given, so UTF-8 text is counted in bytes, not
    // characters.
    return head(user, password, contentType,
                "Content-Length: " + std::to_string(body.size()) + "\r\n") +
           body;
}

std::string chunkedHttpPost(const std::string &body, const std::string &user,
                            const std::string &password, std::size_t chunkSize)
{
    // Unlike httpPost, this request always uses the SOAP 1.2 content type.
    std::string request = head(user, password, "application/soap+xml; charset=utf-8",
                               "Transfer-Encoding: chunked\r\n");
    char size[32];
    // The step is chunkSize, so it must be above zero or the loop never advances; a 20-byte body
    // in chunks of 9 gives chunks of 9, 9 and 2 bytes.
    for (std::size_t at = 0; at < body.size(); at += chunkSize) {
        const std::string chunk = body.substr(at, chunkSize);
        // Sizes are written in lower-case hexadecimal with no chunk extension, so 26 becomes 1a.
        std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
        request += size + chunk + "\r\n";
    }
    // The zero-size chunk and an empty trailer end the body; an empty body produces only this
    // ending.
    return request + "0\r\n\r\n";
}
