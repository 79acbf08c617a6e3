#include "RequestIntake.h"

#include "stdsoap2.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace VorinService {

RequestIntake::RequestIntake(struct soap *context, std::uint64_t maxBodyBytes, HeadCheck headCheck,
                             std::string received)
    : m_context(context)
    , m_maxBodyBytes(maxBodyBytes)
    , m_headCheck(std::move(headCheck))
    , m_runtimeParse(context->fparse)
    , m_runtimeReceive(context->frecv)
    , m_runtimeUser(context->user)
    , m_received(std::move(received))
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
    m_bodyBytes = 0;
    m_framing.expectHead();
    m_xml.restart();
    // What the runtime still holds after the previous envelope belongs to that request's body.
    m_context->bufidx = 0;
    m_context->buflen = 0;
}

bool RequestIntake::nextHeadArrived() const
{
    return RequestFraming::headLength(m_received.data() + m_receivedStart,
                                      m_received.size() - m_receivedStart) > 0;
}

std::string RequestIntake::takeReceived()
{
    std::string rest = m_received.substr(m_receivedStart);
    m_received.clear();
    m_receivedStart = 0;
    return rest;
}

bool RequestIntake::bodyIsWellFormed()
{
    return m_xml.finish();
}

bool RequestIntake::bodyMalformed()
{
    const bool readWhole =
        m_inputEnd == InputEnd::BodyComplete || (m_inBody && m_framing.complete());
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

// The runtime was given the head up to its empty line, so it holds nothing of the body yet.
int RequestIntake::startBody()
{
    if ((m_context->imode & SOAP_IO) == SOAP_IO_CHUNK) {
        m_framing.expectChunkedBody();
    } else if (m_context->length > 0) {
        m_framing.expectBody(m_context->length);
    } else {
        // Without a length the body ends with the connection, and nothing can follow it.
        m_framing.expectBodyUntilClosed();
        m_context->keep_alive = 0;
    }
    if (const int error = m_headCheck())
        return error;
    m_inBody = true;
    return SOAP_OK;
}

std::size_t RequestIntake::receive(struct soap *context, char *buffer, std::size_t length)
{
    return of(context).receiveBounded(buffer, length);
}

std::size_t RequestIntake::receiveBounded(char *buffer, std::size_t length)
{
    if (m_inBody && m_xml.failed()) {
        m_inputEnd = InputEnd::Refused;
        return 0;
    }
    length = m_framing.readLimit(length);
    std::size_t taken = 0;
    if (length > 0 && m_receivedStart < m_received.size()) {
        const std::size_t available = std::min(length, m_received.size() - m_receivedStart);
        std::memcpy(buffer, m_received.data() + m_receivedStart, available);
        taken = m_framing.take(buffer, available);
        m_receivedStart += taken;
    } else if (length > 0) {
        const std::size_t received = receiveFromSocket(buffer, length);
        if (received == 0)
            return 0;
        taken = m_framing.take(buffer, received);
        // What follows the request is the start of the next one.
        m_received.assign(buffer + taken, received - taken);
        m_receivedStart = 0;
    }
    if (taken == 0) {
        m_inputEnd = InputEnd::BodyComplete;
        return 0;
    }
    if (m_inBody) {
        m_bodyBytes += taken;
        if (m_bodyBytes > m_maxBodyBytes) {
            m_inputEnd = InputEnd::TooLarge;
            return 0;
        }
    }
    return taken;
}

std::size_t RequestIntake::receiveFromSocket(char *buffer, std::size_t length)
{
    const std::size_t received = m_runtimeReceive(m_context, buffer, length);
    if (received == 0)
        m_inputEnd = whyNothingArrived();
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

// Called with each piece of the body as the runtime takes it in, after any chunked framing is
// removed.
int RequestIntake::bodyReceived(struct soap *context, const char *bytes, std::size_t length)
{
    RequestIntake &intake = of(context);
    if (intake.m_inBody)
        intake.m_xml.feed(bytes, length);
    return SOAP_OK;
}

} // namespace VorinService
