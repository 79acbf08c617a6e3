#pragma once

#include "XmlWellFormednessCheck.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

struct soap;

namespace VorinService {

// Watches the requests of one connection arrive, through the SOAP runtime's receive hooks:
// hands each request's HTTP head to a check before any of its body is read, reads no further
// than the body's announced length (so an unclosed body ends at once instead of waiting for
// more), counts the body against the size limit, checks that the body is well-formed XML, and
// tells why the input ended when the runtime runs out of it.
class RequestIntake final
{
public:
    // Why the runtime saw the end of the input.
    enum class InputEnd {
        None,
        BodyComplete, // the announced body was read whole
        TooLarge,     // the body went over the size limit
        TimedOut,     // the client stopped sending before the request was complete
        Closed        // the client hung up, or the server is stopping
    };

    // Called once the head of a request has been read; answers SOAP_OK to read the body, or
    // the runtime's error to stop (SOAP_STOP once it has answered itself).
    using HeadCheck = std::function<int()>;

    RequestIntake(struct soap *context, std::uint64_t maxBodyBytes, HeadCheck headCheck);
    ~RequestIntake();
    RequestIntake(const RequestIntake &) = delete;
    RequestIntake &operator=(const RequestIntake &) = delete;

    // Before the runtime starts reading the next request of the connection.
    void beginRequest();
    InputEnd inputEnd() const { return m_inputEnd; }
    // True once any byte of the current request arrived.
    bool requestStarted() const { return m_requestBytes > 0; }
    std::uint64_t maxBodyBytes() const { return m_maxBodyBytes; }
    // Ends the body's XML check: true when the body was well-formed.
    bool bodyIsWellFormed();
    // After a failure: true when what was read of the body is already not well-formed, or the
    // whole body was read and is not a well-formed document.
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
    InputEnd whyNothingArrived() const;

    struct soap *m_context;
    const std::uint64_t m_maxBodyBytes;
    const HeadCheck m_headCheck;
    int (*const m_runtimeParse)(struct soap *);
    std::size_t (*const m_runtimeReceive)(struct soap *, char *, std::size_t);
    void *const m_runtimeUser;

    XmlWellFormednessCheck m_xml;
    InputEnd m_inputEnd = InputEnd::None;
    bool m_inBody = false;
    std::uint64_t m_requestBytes = 0;
    std::uint64_t m_bodyBytes = 0;
    // Bytes of the announced body still to come from the socket; none when no length was sent.
    std::optional<std::uint64_t> m_bodyLeft;
};

} // namespace VorinService
