/*
 * Posts a prepared HTTP request over a new loopback TCP connection and returns the answer's head
 * and body. rawHttpPost connects, sendAll writes every byte, and receiveAnswer reads until
 * bodyLength has found the head and its Content-Length and that many body bytes have arrived.
 * Every failure is a std::runtime_error.
 */
#include "RawHttpPost.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <stdexcept>

namespace {

void sendAll(int socket, const std::string &bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may accept only part of the buffer, so each pass resumes after the bytes already
        // sent; MSG_NOSIGNAL makes a vanished peer an error return instead of a SIGPIPE.
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            throw std::runtime_error("raw post: send failed");
        sent += static_cast<std::size_t>(n);
    }
}

// The end of the head and the length its Content-Length gives, once the head has arrived.
bool bodyLength(const std::string &answer, std::size_t &headEnd, std::size_t &length)
{
    headEnd = answer.find("\r\n\r\n");
    if (headEnd == std::string::npos)
        return false;
    headEnd += 4;
    const std::string head = answer.substr(0, headEnd);
    // The leading \r\n keeps the match at the start of a header line, and case is ignored.
    // Example: for "HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n", headEnd is 39 and length 12,
    // so the answer is complete at 51 bytes.
    static const char field[] = "\r\nContent-Length:";
    auto at = std::search(head.begin(), head.end(), std::begin(field), std::end(field) - 1,
                          [](char a, char b) { return std::tolower(a) == std::tolower(b); });
    if (at == head.end())
        throw std::runtime_error("raw post: the answer has no Content-Length");
    // sizeof field - 1 steps past the 17 characters of the name; stoul skips the space and stops
    // at the \r.
    length = std::stoul(std::string(at + sizeof field - 1, head.end()));
    return true;
}

// Reads the head and then exactly the body that Content-Length announces, as the client's
// runtime does, without waiting for the server to close.
std::string receiveAnswer(int socket)
{
    std::string answer;
    char buffer[65536];
    std::size_t headEnd = 0;
    std::size_t length = 0;
    bool headRead = false;
    // Until the head is in, the length is unknown, so each read is appended and the head searched
    // again.
    while (!headRead || answer.size() < headEnd + length) {
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            throw std::runtime_error("raw post: the connection ended before the answer");
        answer.append(buffer, static_cast<std::size_t>(n));
        if (!headRead)
            headRead = bodyLength(answer, headEnd, length);
    }
    return answer;
}

} // namespace

std::string rawHttpPost(int port, const std::string &request)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(socket);
        throw std::runtime_error("raw post: connect failed");
    }
    // A throw after the connect lands here, closes the socket and is rethrown.
    try {
        sendAll(socket, request);
        std::string answer = receiveAnswer(socket);
        ::close(socket);
        return answer;
    } catch (...) {
        ::close(socket);
        throw;
    }
}
