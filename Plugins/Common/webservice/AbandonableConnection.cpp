// The socket hooks through which the contexts of the plug-in's proxies connect, so that their
// calls can be abandoned (CallAbandonment.h).
#include "CallAbandonment.h"

#include "stdsoap2.h"

#include <atomic>

namespace WebService {

namespace {

using OpenSocket = SOAP_SOCKET (*)(struct soap *, const char *, const char *, int);
using CloseSocket = int (*)(struct soap *, SOAP_SOCKET);

// The runtime's own connect and close, the same for every context.
std::atomic<OpenSocket> runtimeOpen{nullptr};
std::atomic<CloseSocket> runtimeClose{nullptr};

SOAP_SOCKET openAbandonable(struct soap *context, const char *endpoint, const char *host, int port)
{
    if (detail::serviceCallsAbandoned()) {
        soap_set_receiver_error(context, "Call abandoned", "the plug-in is stopping",
                                SOAP_TCP_ERROR);
        return SOAP_INVALID_SOCKET;
    }
    const SOAP_SOCKET socket = runtimeOpen.load()(context, endpoint, host, port);
    if (soap_valid_socket(socket))
        detail::enterOpenSocket(context, socket);
    return socket;
}

int closeAbandonable(struct soap *context, SOAP_SOCKET socket)
{
    detail::leaveOpenSocket(context, socket);
    return runtimeClose.load()(context, socket);
}

} // namespace

void makeAbandonable(struct soap *context)
{
    // A copied context already carries the hooks of the one it was copied from.
    if (context->fopen != openAbandonable) {
        runtimeOpen.store(context->fopen);
        context->fopen = openAbandonable;
    }
    if (context->fclosesocket != closeAbandonable) {
        runtimeClose.store(context->fclosesocket);
        context->fclosesocket = closeAbandonable;
    }
}

} // namespace WebService
