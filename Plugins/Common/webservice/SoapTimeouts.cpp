#include "SoapTimeouts.h"

#include "CallTransport.h"

#include "stdsoap2.h"

#include <sys/socket.h>

#include <mutex>

namespace WebService {

namespace {

std::mutex &timeoutsMutex()
{
    static std::mutex mutex;
    return mutex;
}

SoapTimeouts &currentTimeouts()
{
    static SoapTimeouts timeouts;
    return timeouts;
}

int seconds(std::chrono::seconds duration)
{
    return static_cast<int>(duration.count());
}

} // namespace

SoapTimeouts soapTimeouts()
{
    const std::lock_guard<std::mutex> lock(timeoutsMutex());
    return currentTimeouts();
}

void setSoapTimeouts(const SoapTimeouts &timeouts)
{
    const std::lock_guard<std::mutex> lock(timeoutsMutex());
    currentTimeouts() = timeouts;
}

void applyTransportSettings(struct soap *context)
{
    context->socket_flags = MSG_NOSIGNAL;
    // The kernel sizes the socket buffers itself: fixed sizes would switch off its tuning of the
    // receive window, which large catalogue replies over a slow network need, and cost two
    // system calls per request.
    context->sndbuf = 0;
    context->rcvbuf = 0;
    const SoapTimeouts timeouts = soapTimeouts();
    context->connect_timeout = seconds(timeouts.connect);
    context->send_timeout = seconds(timeouts.send);
    context->recv_timeout = seconds(timeouts.receive);
    installCallTransport(context);
}

} // namespace WebService
