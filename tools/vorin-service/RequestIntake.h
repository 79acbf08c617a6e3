#pragma once

#include "RequestFraming.h"
#include "XmlWellFormednessCheck.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct soap;

namespace VorinService {

// Watches the requests of one connection arrive, through the SOAP runtime's receive hooks:
// gives the runtime the bytes of one request at a time, first those read before the connection
// was handed over and then the socket's, and never a byte of the next request, which it keeps;
// hands each request's HTTP head to a check before any of its body is read; counts the body
// against the size limit; checks that the body is well-formed XML without a document type,
// ending the input as soon as it is not; and tells why the input ended when the runtime runs
// out of it.
class RequestIntake final
{
public:
    // Why the runtime saw the end of the input.
    enum class InputEnd {
        None,
        BodyComplete, // the request was read whole
        TooLarge,     // the body went over the size limit
        Refused,      // the body is not well-formed XML or declares a document type
        TimedOut,     // the client stopped sending before the request was complete
        Closed        // the client hung up, or the server is stopping
    };

    // Called once the head of a request has been read; answers SOAP_OK to read the body, or
    // the runtime's error to stop (SOAP_STOP once it has answered itself).
    using HeadCheck = std::function<int()>;

    // received: bytes already read from the connection, the start of its next request.
    RequestIntake(struct soap *context, std::uint64_t maxBodyBytes, HeadCheck headCheck,
                  std::string received);
    ~RequestIntake();
    RequestIntake(const RequestIntake &) = delete;
    RequestIntake &operator=(const RequestIntake &) = delete;

    // Before the runtime starts reading the next request of the connection.
    void beginRequest();
    InputEnd inputEnd() const { return m_inputEnd; }
    // True when the bytes received hold the whole head of a next request.
    bool nextHeadArrived() const;
    // True once every byte of the current request was read and the request ended by its own
    // framing, so that another request can follow on the connection.
    bool requestEnded() const { return m_framing.complete() && m_framing.delimited(); }
    // The bytes received after the current request.
    std::string takeReceived();
    // Ends the body's XML check: true when the body was well-formed.
    bool bodyIsWellFormed();
    // After a failure: true when what was read of the body is already refused, or the whole
    // body was read and is not a well-formed document.
    bool bodyMalformed();
    std::string malformation() const { return m_xml.problem(); }
    bool declaresDocumentType() const { return m_xml.declaresDocumentType(); }

private:
    static RequestIntake &of(struct soap *context);
    static int parseHead(struct soap *context);
    static std::size_t receive(struct soap *context, char *buffer, std::size_t length);
    static int bodyReceived(struct soap *context, const char *bytes, std::size_t length);

    int startBody();
    std::size_t receiveBounded(char *buffer, std::size_t length);
    std::size_t receiveFromSocket(char *buffer, std::size_t length);
    InputEnd whyNothingArrived() const;

    struct soap *m_context;
    const std::uint64_t m_maxBodyBytes;
    const HeadCheck m_headCheck;
    int (*const m_runtimeParse)(struct soap *);
    std::size_t (*const m_runtimeReceive)(struct soap *, char *, std::size_t);
    void *const m_runtimeUser;

    // Bytes read from the connection that the runtime has not been given; those from
    // m_receivedStart on are still to come.
    std::string m_received;
    std::size_t m_receivedStart = 0;
    RequestFraming m_framing;
    XmlWellFormednessCheck m_xml;
    InputEnd m_inputEnd = InputEnd::None;
    bool m_inBody = false;
    std::uint64_t m_bodyBytes = 0;
};

} // namespace VorinService
