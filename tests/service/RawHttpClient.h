#pragma once

#include <chrono>
#include <string>

// The status and text of one HTTP reply as it came over the wire; status 0 when the
// connection closed (or the wait ended) without a reply.
struct RawHttpReply
{
    int status = 0;
    std::string head;
    std::string body;
    // The server closed the connection before the reply was complete, or without one.
    bool closed = false;

    bool hasHeader(const std::string &line) const;
};

// A client that sends bytes exactly as given to a port of 127.0.0.1, for requests no SOAP
// client would write: broken XML, foreign envelopes, bodies that never end.
class RawHttpClient final
{
public:
    explicit RawHttpClient(int port);
    ~RawHttpClient();
    RawHttpClient(const RawHttpClient &) = delete;
    RawHttpClient &operator=(const RawHttpClient &) = delete;

    // False when the server stopped taking the bytes (it closed the connection).
    bool send(const std::string &bytes);
    // Reads until the reply is complete or the server closes, at most for the given time. What
    // came after the reply (the next answers to pipelined requests) is kept for the next read.
    RawHttpReply readReply(std::chrono::milliseconds limit = std::chrono::seconds(10));
    // True when something from the server, or its end of the connection, waits to be read.
    bool hasInput() const;

private:
    int m_socket = -1;
    std::string m_unread;
};

extern const char soap12Namespace[];

// A SOAP envelope of the given namespace around the body, declaring the service's prefixes ns1
// and ns2.
std::string soapEnvelope(const std::string &body,
                         const std::string &envelopeNamespace = soap12Namespace);

// A POST of the body to the service's path with HTTP Basic credentials (none when the user is
// empty) and the given content type.
std::string httpPost(const std::string &body, const std::string &user, const std::string &password,
                     const std::string &contentType = "application/soap+xml; charset=utf-8");
// The same POST with the body sent in chunks of the given size instead of with its length.
std::string chunkedHttpPost(const std::string &body, const std::string &user,
                            const std::string &password, std::size_t chunkSize);
