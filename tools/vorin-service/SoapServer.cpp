#include "SoapServer.h"

#include "ServiceEndpoint.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <stdexcept>
#include <system_error>

namespace VorinService {
namespace {

const char kLoopback[] = "127.0.0.1";
const int kBacklog = 64;
// Negative timeouts are microseconds: the accept loop looks at the stop signal this often.
const int kAcceptPollMicroseconds = -50000;
const std::chrono::milliseconds kRetryAfterFailure(100);

int boundPort(int socket)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        throw std::runtime_error("cannot read the bound port");
    return ntohs(address.sin_port);
}

} // namespace

SoapServer::SoapServer(StandInService &service, ServerLimits limits)
    : m_service(service)
    , m_limits(limits)
    , m_listener(std::make_unique<CM_USCOREBIMSoapBindingService>(SOAP_C_UTFSTRING))
{}

SoapServer::~SoapServer()
{
    stop();
}

int SoapServer::start(int port)
{
    struct soap *context = m_listener->soap;
    context->bind_flags = SO_REUSEADDR;
    context->accept_timeout = kAcceptPollMicroseconds;
    // A client that hangs up before its answer must fail that send, not raise SIGPIPE and end
    // the process; the connection contexts are copies and inherit the flag.
    context->socket_flags = MSG_NOSIGNAL;
    if (!soap_valid_socket(m_listener->bind(kLoopback, port, kBacklog)))
        throw std::runtime_error("cannot listen on " + std::string(kLoopback) + ":" +
                                 std::to_string(port));
    m_port = boundPort(context->master);
    m_acceptThread = std::thread(&SoapServer::acceptConnections, this);
    return m_port;
}

void SoapServer::stop()
{
    m_stop.raise();
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    {
        // Wakes the connection threads that wait for a request or are sending.
        const std::lock_guard<std::mutex> lock(m_connectionsMutex);
        for (const Connection &connection : m_connections) {
            if (!connection.finished)
                ::shutdown(connection.socket, SHUT_RDWR);
        }
    }
    for (Connection &connection : m_connections) {
        if (connection.thread.joinable())
            connection.thread.join();
    }
    m_connections.clear();
}

void SoapServer::acceptConnections()
{
    struct soap *listener = m_listener->soap;
    while (!m_stop.raised()) {
        joinFinishedConnections();
        if (!soap_valid_socket(m_listener->accept())) {
            // A timeout only lets the loop look at the stop signal; after a real failure
            // (out of descriptors, say) it waits a little before trying again.
            if (listener->errnum != 0)
                m_stop.waitFor(kRetryAfterFailure);
            continue;
        }
        struct soap *context = soap_copy(listener);
        if (!context) {
            // Without a context of its own the connection cannot be served: close it.
            soap_force_closesock(listener);
            continue;
        }
        // The copy owns the accepted socket alone and never the listening one.
        context->master = SOAP_INVALID_SOCKET;
        listener->socket = SOAP_INVALID_SOCKET;
        context->recv_timeout = static_cast<int>(m_limits.receiveTimeout.count());
        context->send_timeout = static_cast<int>(m_limits.receiveTimeout.count());
        startConnection(context);
    }
}

void SoapServer::startConnection(struct soap *context)
{
    const std::lock_guard<std::mutex> lock(m_connectionsMutex);
    Connection &connection = m_connections.emplace_back();
    connection.socket = context->socket;
    try {
        connection.thread = std::thread(&SoapServer::serve, this, context, std::ref(connection));
    } catch (const std::system_error &) {
        // Out of threads: refuse this connection rather than end the whole server.
        m_connections.pop_back();
        soap_free(context);
    }
}

void SoapServer::serve(struct soap *context, Connection &connection)
{
    {
        ServiceEndpoint endpoint(context, m_service, m_stop, m_limits);
        endpoint.serve();
        endpoint.destroy();
    }
    // The socket is closed under the lock, so stop() never shuts down a reused descriptor.
    const std::lock_guard<std::mutex> lock(m_connectionsMutex);
    soap_free(context);
    connection.finished = true;
}

void SoapServer::joinFinishedConnections()
{
    const std::lock_guard<std::mutex> lock(m_connectionsMutex);
    for (auto connection = m_connections.begin(); connection != m_connections.end();) {
        if (connection->finished) {
            connection->thread.join();
            connection = m_connections.erase(connection);
        } else {
            ++connection;
        }
    }
}

} // namespace VorinService
