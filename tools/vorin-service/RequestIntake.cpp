#include "RequestIntake.h"

#include "stdsoap2.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

namespace VorinService {

RequestIntake::RequestIntake(struct soap *context, std::uint64_t maxBodyBytes, HeadCheck headCheck)
    : m_context(context)
    , m_maxBodyBytes(maxBodyBytes)
    , m_headCheck(std::move(headCheck))
    , m_runtimeParse(context->fparse)
    , m_runtimeReceive(context->frecv)
    , m_runtimeUser(context->user)
{
    context->user = this;
    context->fparse = &RequestIntake::parseHead;
    context->frecv = &RequestIntake::receive;
    context->fpreparerecv = &RequestIntake::bodyReceived;
}

RequestIntake::~RequestIntake()
{
    m_context->fparse = m_runtimeParse;
    m_context->frecv = m_runtimeReceive;
    m_context->fpreparerecv = nullptr;
    m_context->user = m_runtimeUser;
}

void RequestIntake::beginRequest()
{
    m_inputEnd = InputEnd::None;
    m_inBody = false;
    m_requestBytes = m_context->buflen - m_context->bufidx;
    m_bodyBytes = 0;
    m_bodyLeft.reset();
    m_xml.restart();
}

bool RequestIntake::bodyIsWellFormed()
{
    return m_xml.finish();
}

bool RequestIntake::bodyMalformed()
{
    const bool readWhole =
        m_inputEnd == InputEnd::BodyComplete || (m_inBody && m_bodyLeft && *m_bodyLeft == 0);
    return m_xml.failed() || (readWhole && !m_xml.finish());
}

RequestIntake &RequestIntake::of(struct soap *context)
{
    return *static_cast<RequestIntake *>(context->user);
}

int RequestIntake::parseHead(struct soap *context)
{
    RequestIntake &intake = of(context);
    if (const int error = intake.m_runtimeParse(context))
        return error;
    return intake.startBody();
}

int RequestIntake::startBody()
{
    const std::uint64_t buffered = m_context->buflen - m_context->bufidx;
    const bool chunked = (m_context->imode & SOAP_IO) == SOAP_IO_CHUNK;
    if (!chunked && m_context->length > 0)
        m_bodyLeft = m_context->length - std::min<std::uint64_t>(buffered, m_context->length);
    m_bodyBytes = buffered;
    if (const int error = m_headCheck())
        return error;
    m_inBody = true;
    if (m_bodyBytes > m_maxBodyBytes) {
        m_inputEnd = InputEnd::TooLarge;
        return SOAP_EOF;
    }
    return SOAP_OK;
}

std::size_t RequestIntake::receive(struct soap *context, char *buffer, std::size_t length)
{
    return of(context).receiveBounded(buffer, length);
}

std::size_t RequestIntake::receiveBounded(char *buffer, std::size_t length)
{
    if (m_inBody && m_bodyLeft) {
        if (*m_bodyLeft == 0) {
            m_inputEnd = InputEnd::BodyComplete;
            return 0;
        }
        length = static_cast<std::size_t>(std::min<std::uint64_t>(length, *m_bodyLeft));
    }
    const std::size_t received = m_runtimeReceive(m_context, buffer, length);
    if (received == 0) {
        m_inputEnd = whyNothingArrived();
        return 0;
    }
    m_requestBytes += received;
    if (m_inBody) {
        if (m_bodyLeft)
            *m_bodyLeft -= received;
        m_bodyBytes += received;
        if (m_bodyBytes > m_maxBodyBytes) {
            m_inputEnd = InputEnd::TooLarge;
            return 0;
        }
    }
    return received;
}

// The runtime's receive answers nothing both on a time-out and when the connection ended;
// a look at the socket tells them apart.
RequestIntake::InputEnd RequestIntake::whyNothingArrived() const
{
    if (m_context->errnum != 0)
        return InputEnd::Closed;
    char byte = 0;
    const ssize_t peeked = ::recv(m_context->socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    const bool stillOpen = peeked < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    return stillOpen ? InputEnd::TimedOut : InputEnd::Closed;
}

// Called with each piece of the body as the runtime takes it in (after any chunked framing is
// removed), and with the body bytes that came in with the head.
int RequestIntake::bodyReceived(struct soap *context, const char *bytes, std::size_t length)
{
    RequestIntake &intake = of(context);
    if (intake.m_inBody)
        intake.m_xml.feed(bytes, length);
    return SOAP_OK;
}

} // namespace VorinService
