/*
 * Opens the TCP connection of a call in place of the runtime's own connect. One deadline from the
 * context's connect time-out covers the name look-up and every address tried. Each socket is
 * non-blocking and is entered for abandonment before it connects, so stopping the plug-in can end
 * the wait. The first address that connects becomes the context's socket. Failures set the
 * receiver error with the runtime's own texts.
 */
#include "ServiceConnection.h"

#include "CallAbandonment.h"
#include "Deadline.h"
#include "NameLookup.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace WebService {

namespace {

// The texts of the runtime's own connect, so that the log reads the same whoever connected.
const char connectFailed[] = "connect failed in tcp_connect()";
const char lookupFailed[] = "getaddrinfo failed in tcp_connect()";

SOAP_SOCKET failAbandoned(struct soap *context)
{
    // The refusal is noted on the context before the error is set.
    detail::noteRefusedCall(context);
    soap_set_receiver_error(context, "Call abandoned", "the plug-in is stopping", SOAP_TCP_ERROR);
    return SOAP_INVALID_SOCKET;
}

SOAP_SOCKET failTimedOut(struct soap *context)
{
    soap_set_receiver_error(context, "Timeout", connectFailed, SOAP_TCP_ERROR);
    return SOAP_INVALID_SOCKET;
}

SOAP_SOCKET failWithErrno(struct soap *context, int error)
{
    context->errnum = error;
    // The message is copied into context memory because strerror's buffer may be overwritten by a
    // later call.
    soap_set_receiver_error(context, soap_strdup(context, std::strerror(error)), connectFailed,
                            SOAP_TCP_ERROR);
    return SOAP_INVALID_SOCKET;
}

// Waits until a connect in progress has ended; 0 once connected, else the error, ETIMEDOUT
// when the deadline passed first.
int awaitConnected(int socket, const Deadline &deadline)
{
    pollfd connecting{socket, POLLOUT, 0};
    for (;;) {
        // The poll time-out is worked out from the deadline on each pass, so a retry after EINTR
        // waits only for the time that is left.
        const int ready = ::poll(&connecting, 1, deadline.pollTimeoutMs());
        if (ready > 0)
            break;
        if (ready == 0)
            return ETIMEDOUT;
        if (errno != EINTR)
            return errno;
    }
    // Writability only means the connect ended; SO_ERROR tells whether it succeeded (0) or which
    // error ended it.
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return errno;
    return error;
}

int connectSocket(int socket, const addrinfo &address, const Deadline &deadline)
{
    // A non-blocking connect can still succeed at once; only EINPROGRESS means there is something
    // to wait for.
    if (::connect(socket, address.ai_addr, address.ai_addrlen) == 0)
        return 0;
    if (errno != EINPROGRESS)
        return errno;
    return awaitConnected(socket, deadline);
}

void setBlocking(int socket)
{
    const int flags = ::fcntl(socket, F_GETFL);
    ::fcntl(socket, F_SETFL, flags & ~O_NONBLOCK);
}

struct Attempt
{
    // The socket is valid only when error is 0.
    SOAP_SOCKET socket = SOAP_INVALID_SOCKET;
    int error = 0;
};

// One address: a socket entered for abandonment before it connects, closed again on failure.
Attempt tryAddress(struct soap *context, const addrinfo &address, const Deadline &deadline)
{
    const int socket = ::socket(address.ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                address.ai_protocol);
    if (socket < 0)
        return Attempt{SOAP_INVALID_SOCKET, errno};
    // If the socket is not accepted for abandonment, it is closed here, since it was never handed
    // on, and ECANCELED is reported.
    if (!detail::enterOpenSocket(context, socket)) {
        ::close(socket);
        return Attempt{SOAP_INVALID_SOCKET, ECANCELED};
    }
    const int noDelay = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    const int error = connectSocket(socket, address, deadline);
    if (error != 0) {
        // The socket leaves the abandonment entry before close frees its descriptor number for
        // reuse.
        detail::leaveOpenSocket(context, socket);
        ::close(socket);
        return Attempt{SOAP_INVALID_SOCKET, error};
    }
    // The socket is left non-blocking only when the context has a receive or send time-out.
    if (!context->recv_timeout && !context->send_timeout)
        setBlocking(socket);
    return Attempt{socket, 0};
}

} // namespace

SOAP_SOCKET openServiceConnection(struct soap *context, const char *, const char *host, int port)
{
    // A socket left from an earlier exchange is closed through the context's own close function.
    if (soap_valid_socket(context->socket)) {
        context->fclosesocket(context, context->socket);
        context->socket = SOAP_INVALID_SOCKET;
    }
    // This is checked before the look-up, so a stopping plug-in starts no resolver work.
    if (detail::serviceCallsAbandoned())
        return failAbandoned(context);
    // The look-up and all the addresses share one deadline: if the look-up takes most of the
    // connect time-out, the addresses get only what is left.
    const Deadline deadline = Deadline::after(context->connect_timeout);
    NameLookup lookup(host, port);
    switch (lookup.wait(deadline)) {
    case NameLookup::Outcome::Abandoned:
        return failAbandoned(context);
    case NameLookup::Outcome::TimedOut:
        return failTimedOut(context);
    case NameLookup::Outcome::NotFound:
        soap_set_receiver_error(context, lookup.errorText(), lookupFailed, SOAP_TCP_ERROR);
        return SOAP_INVALID_SOCKET;
    case NameLookup::Outcome::Found:
        break;
    }
    Attempt attempt;
    for (const addrinfo *address = lookup.addresses(); address; address = address->ai_next) {
        attempt = tryAddress(context, *address, deadline);
        if (soap_valid_socket(attempt.socket)) {
            context->socket = attempt.socket;
            return attempt.socket;
        }
        // No further address is tried once calls are abandoned or the deadline has passed.
        if (detail::serviceCallsAbandoned() || deadline.passed())
            break;
    }
    if (detail::serviceCallsAbandoned())
        return failAbandoned(context);
    // Only the last attempt's error is reported. For example, if the first address refuses and the
    // second times out, the result is "Timeout".
    if (attempt.error == ETIMEDOUT)
        return failTimedOut(context);
    return failWithErrno(context, attempt.error);
}

} // namespace WebService
