/*
 * Serves one reply from the fuzzer's bytes to a command factory's proxy by replacing its SOAP
 * context's connection callbacks. proxy resets the read position and stores the object in the
 * context's user field; receiveReply reaches the object through that field. Opening, sending,
 * shutting down and closing succeed without touching any socket.
 */
#include "InMemoryReply.h"

#include "soapCM_USCOREBIMSoapBindingProxy.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cstring>

namespace {

// Any valid socket number: the callbacks below never hand it to the system.
constexpr SOAP_SOCKET inMemorySocket = 1;

SOAP_SOCKET openConnection(struct soap *, const char *, const char *, int)
{
    return inMemorySocket;
}

int noSocketCall(struct soap *, SOAP_SOCKET)
{
    return SOAP_OK;
}

int shutDownNothing(struct soap *, SOAP_SOCKET, int)
{
    return SOAP_OK;
}

int closeNothing(struct soap *)
{
    return SOAP_OK;
}

// Reports success for every write so that the request is discarded and the call goes on to read.
int dropRequest(struct soap *, const char *, std::size_t)
{
    return SOAP_OK;
}

} // namespace

std::size_t receiveReply(struct soap *context, char *buffer, std::size_t length)
{
    // Copies at most what is left. Example: 10 bytes read in chunks of 4 give 4, 4, 2 and then 0,
    // which the runtime takes as the end of input.
    auto *reply = static_cast<InMemoryReply *>(context->user);
    const std::size_t count = std::min(length, reply->m_size - reply->m_read);
    std::memcpy(buffer, reply->m_data + reply->m_read, count);
    reply->m_read += count;
    return count;
}

InMemoryReply::InMemoryReply(const std::uint8_t *data, std::size_t size)
    : m_data(reinterpret_cast<const char *>(data))
    , m_size(size)
{}

WebService::Proxy InMemoryReply::proxy(WebService::CommandFactory &factory)
{
    WebService::Proxy proxy = factory.proxy();
    struct soap *context = proxy.ptr->soap;
    // Rewinding here lets a target make several proxies from one reply, each reading it from the
    // start.
    m_read = 0;
    context->user = this;
    context->fopen = openConnection;
    context->fclose = closeNothing;
    context->fclosesocket = noSocketCall;
    context->fshutdownsocket = shutDownNothing;
    context->fsend = dropRequest;
    context->frecv = receiveReply;
    return proxy;
}

WebService::CommandFactory &InMemoryReply::factory()
{
    static WebService::CommandFactory factory(
        WebService::ConnectionInfo{"http://127.0.0.1:9/vorin30/ws/bim.z9ws", "user", "secret"},
        std::string("project"));
    return factory;
}

void silencePluginLog()
{
    QLoggingCategory::setFilterRules(QStringLiteral("PluginVorin=false"));
}
