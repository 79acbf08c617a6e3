#include "CallTransport.h"

#include "CallAbandonment.h"
#include "Deadline.h"
#include "LargeReplies.h"
#include "ServiceConnection.h"

#include "stdsoap2.h"

#include <poll.h>

#include <cerrno>
#include <new>
#include <optional>

namespace WebService {

namespace {

const char transportId[] = "PluginVorin call transport";

// What a context's transport keeps: the runtime's own callbacks that it hands on to, and the
// deadline of the reply being read.
struct Transport
{
    int (*runtimeCloseSocket)(struct soap *, SOAP_SOCKET);
    std::size_t (*runtimeReceive)(struct soap *, char *, std::size_t);
    int (*runtimeParseHeader)(struct soap *, const char *, const char *);
    std::optional<Deadline> replyDeadline;
    bool replyTimedOut = false;
};

Transport &transportOf(const struct soap *context)
{
    return *static_cast<Transport *>(
        soap_lookup_plugin(const_cast<struct soap *>(context), transportId));
}

SOAP_SOCKET openConnection(struct soap *context, const char *endpoint, const char *host, int port)
{
    Transport &transport = transportOf(context);
    transport.replyDeadline.reset();
    transport.replyTimedOut = false;
    return openServiceConnection(context, endpoint, host, port);
}

int closeSocket(struct soap *context, SOAP_SOCKET socket)
{
    detail::leaveOpenSocket(context, socket);
    return transportOf(context).runtimeCloseSocket(context, socket);
}

// False when the reply's deadline passes before more of it arrives.
bool awaitReplyBytes(SOAP_SOCKET socket, const Deadline &deadline)
{
    pollfd reading{socket, POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&reading, 1, deadline.pollTimeoutMs());
        if (ready > 0)
            return true;
        if (ready == 0)
            return false;
        // The read that follows reports what is wrong with the socket.
        if (errno != EINTR)
            return true;
    }
}

// The whole reply, from the first read on, within the receive time-out. A reply cut off by the
// deadline reads as one that ended: the call fails as for a service that did not answer.
std::size_t receive(struct soap *context, char *buffer, std::size_t length)
{
    Transport &transport = transportOf(context);
    if (context->recv_timeout != 0 && soap_valid_socket(context->socket)) {
        if (!transport.replyDeadline)
            transport.replyDeadline = Deadline::after(context->recv_timeout);
        if (!awaitReplyBytes(context->socket, *transport.replyDeadline)) {
            transport.replyTimedOut = true;
            return 0;
        }
    }
    return transport.runtimeReceive(context, buffer, length);
}

int parseHeader(struct soap *context, const char *key, const char *value)
{
    const int status = transportOf(context).runtimeParseHeader(context, key, value);
    // The declared length is read where the runtime keeps it, after any header: the runtime
    // takes header names loosely ("Content/Length" counts), so comparing the name here would let
    // a length through that the runtime then goes by.
    if (status != SOAP_OK || !replyDeclaredOverLimit(context))
        return status;
    // Without a status the runtime takes the reply for no HTTP reply at all, and so does not
    // read its body as the text of an HTTP error.
    context->status = 0;
    return SOAP_EOF;
}

int copyTransport(struct soap *, struct soap_plugin *copy, struct soap_plugin *original)
{
    const auto &source = *static_cast<const Transport *>(original->data);
    copy->data = new (std::nothrow) Transport{
        source.runtimeCloseSocket, source.runtimeReceive, source.runtimeParseHeader, {}, false};
    return copy->data ? SOAP_OK : SOAP_EOM;
}

void deleteTransport(struct soap *, struct soap_plugin *plugin)
{
    delete static_cast<Transport *>(plugin->data);
}

int createTransport(struct soap *context, struct soap_plugin *plugin, void *)
{
    plugin->id = transportId;
    plugin->data = new (std::nothrow)
        Transport{context->fclosesocket, context->frecv, context->fparsehdr, {}, false};
    plugin->fcopy = copyTransport;
    plugin->fdelete = deleteTransport;
    return plugin->data ? SOAP_OK : SOAP_EOM;
}

} // namespace

void installCallTransport(struct soap *context)
{
    // A copied context already has the transport of the one it was copied from.
    if (soap_lookup_plugin(context, transportId))
        return;
    if (soap_register_plugin(context, createTransport) != SOAP_OK)
        throw std::bad_alloc();
    context->fopen = openConnection;
    context->fclosesocket = closeSocket;
    context->frecv = receive;
    context->fparsehdr = parseHeader;
}

bool replyTimedOut(const struct soap *context)
{
    return soap_lookup_plugin(const_cast<struct soap *>(context), transportId) &&
           transportOf(context).replyTimedOut;
}

} // namespace WebService
