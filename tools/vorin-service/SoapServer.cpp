#include "SoapServer.h"

#include "ServiceEndpoint.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace VorinService {
namespace {

const char kLoopback[] = "127.0.0.1";
// Room for a burst of connections: beyond it the kernel drops connection requests, and
// their clients wait a second or more to try again.
const int kBacklog = SOMAXCONN;
const std::chrono::milliseconds kRetryAfterFailure(100);

int boundPort(int socket)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        throw std::runtime_error("cannot read the bound port");
    return ntohs(address.sin_port);
}

void setOption(int socket, int level, int name, int value)
{
    ::setsockopt(socket, level, name, &value, sizeof value);
}

// The options the runtime gives the connections it accepts itself.
void configureAccepted(int socket, const struct soap &listener)
{
    setOption(socket, SOL_SOCKET, SO_KEEPALIVE, 1);
    if (listener.sndbuf > 0)
        setOption(socket, SOL_SOCKET, SO_SNDBUF, listener.sndbuf);
    if (listener.rcvbuf > 0)
        setOption(socket, SOL_SOCKET, SO_RCVBUF, listener.rcvbuf);
    setOption(socket, IPPROTO_TCP, TCP_NODELAY, 1);
}

int millisecondsUntil(std::chrono::steady_clock::time_point when,
                      std::chrono::steady_clock::time_point now)
{
    if (when <= now)
        return 0;
    // Rounded up, so that the wait does not end just before the time.
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(when - now).count());
}

} // namespace

SoapServer::SoapServer(StandInService &service, ServerLimits limits)
    : m_service(service)
    , m_limits(limits)
    , m_listener(
          std::make_unique<CM_USCOREBIMSoapBindingService>(SOAP_C_UTFSTRING | SOAP_IO_KEEPALIVE))
    , m_waiting(m_limits,
                [this](ClientConnection connection) { startWorker(std::move(connection)); })
{}

SoapServer::~SoapServer()
{
    stop();
}

int SoapServer::start(int port)
{
    struct soap *context = m_listener->soap;
    context->bind_flags = SO_REUSEADDR;
    // A client that hangs up before its answer must fail that send, not raise SIGPIPE and end
    // the process; the connection contexts are copies and inherit the flag.
    context->socket_flags = MSG_NOSIGNAL;
    if (!soap_valid_socket(m_listener->bind(kLoopback, port, kBacklog)))
        throw std::runtime_error("cannot listen on " + std::string(kLoopback) + ":" +
                                 std::to_string(port));
    // Accepting must never block the thread that also waits for the heads.
    ::fcntl(context->master, F_SETFL, ::fcntl(context->master, F_GETFL) | O_NONBLOCK);
    m_port = boundPort(context->master);
    m_acceptThread = std::thread(&SoapServer::run, this);
    return m_port;
}

void SoapServer::stop()
{
    m_stop.raise();
    m_wakeup.wake();
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    {
        // Wakes the workers that wait for a request body or are sending.
        const std::lock_guard<std::mutex> lock(m_workersMutex);
        for (const Worker &worker : m_workers) {
            if (!worker.finished)
                ::shutdown(worker.socket, SHUT_RDWR);
        }
    }
    for (Worker &worker : m_workers) {
        if (worker.thread.joinable())
            worker.thread.join();
    }
    m_workers.clear();
    for (const ClientConnection &kept : m_kept)
        ::close(kept.socket);
    m_kept.clear();
}

void SoapServer::run()
{
    std::vector<pollfd> polled;
    while (!m_stop.raised()) {
        const Clock::time_point now = Clock::now();
        joinFinishedWorkers();
        takeKeptConnections(now);
        const bool accepting =
            connectionCount() < m_limits.maxConnections && now >= m_acceptPausedUntil;
        polled.clear();
        polled.push_back({m_wakeup.descriptor(), POLLIN, 0});
        // Beyond the limit new connections wait in the listen backlog.
        polled.push_back({accepting ? m_listener->soap->master : -1, POLLIN, 0});
        m_waiting.appendPollEntries(polled);
        if (::poll(polled.data(), polled.size(), pollTimeout(now)) < 0) {
            if (errno != EINTR)
                m_stop.waitFor(kRetryAfterFailure);
            continue;
        }
        if (polled[0].revents != 0)
            m_wakeup.clear();
        const Clock::time_point polledAt = Clock::now();
        m_waiting.handle(polled.data() + 2, polledAt);
        if (polled[1].revents != 0)
            acceptConnections(polledAt);
    }
    m_waiting.closeAll();
}

void SoapServer::acceptConnections(Clock::time_point now)
{
    const int listening = m_listener->soap->master;
    while (connectionCount() < m_limits.maxConnections) {
        const int socket = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            // Out of descriptors, say: try again a little later instead of polling in a spin.
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                m_acceptPausedUntil = now + kRetryAfterFailure;
            return;
        }
        configureAccepted(socket, *m_listener->soap);
        m_waiting.addNew(socket, now);
    }
}

std::size_t SoapServer::connectionCount() const
{
    const std::lock_guard<std::mutex> lock(m_workersMutex);
    std::size_t serving = 0;
    for (const Worker &worker : m_workers)
        serving += worker.finished ? 0 : 1;
    return m_waiting.size() + serving + m_kept.size();
}

int SoapServer::pollTimeout(Clock::time_point now) const
{
    std::optional<Clock::time_point> next = m_waiting.nextDeadline();
    if (now < m_acceptPausedUntil && (!next || m_acceptPausedUntil < *next))
        next = m_acceptPausedUntil;
    // Without a deadline only a new connection, a worker or stop() ends the wait.
    return next ? millisecondsUntil(*next, now) : -1;
}

void SoapServer::takeKeptConnections(Clock::time_point now)
{
    std::vector<ClientConnection> kept;
    {
        const std::lock_guard<std::mutex> lock(m_workersMutex);
        kept.swap(m_kept);
    }
    for (ClientConnection &connection : kept)
        m_waiting.addKept(std::move(connection), now);
}

void SoapServer::startWorker(ClientConnection connection)
{
    struct soap *context = soap_copy(m_listener->soap);
    if (!context) {
        // Without a context of its own the connection cannot be served: close it.
        ::close(connection.socket);
        return;
    }
    // The copy owns the client's socket alone and never the listening one.
    context->master = SOAP_INVALID_SOCKET;
    context->socket = connection.socket;
    context->recv_timeout = static_cast<int>(m_limits.receiveTimeout.count());
    context->send_timeout = static_cast<int>(m_limits.receiveTimeout.count());
    const std::lock_guard<std::mutex> lock(m_workersMutex);
    Worker &worker = m_workers.emplace_back();
    worker.socket = connection.socket;
    try {
        worker.thread =
            std::thread(&SoapServer::serve, this, context, std::move(connection), std::ref(worker));
    } catch (const std::system_error &) {
        // Out of threads: refuse this connection rather than end the whole server.
        m_workers.pop_back();
        soap_free(context);
    }
}

void SoapServer::serve(struct soap *context, ClientConnection connection, Worker &worker)
{
    bool keep = false;
    {
        ServiceEndpoint endpoint(context, std::move(connection), m_service, m_stop, m_limits);
        endpoint.serve();
        keep = endpoint.keepsConnection();
        if (keep)
            connection = endpoint.takeConnection();
        endpoint.destroy();
    }
    // The socket is closed or handed back under the lock, so stop() never shuts down a
    // descriptor that has come to stand for another connection.
    const std::lock_guard<std::mutex> lock(m_workersMutex);
    if (keep && !m_stop.raised()) {
        context->socket = SOAP_INVALID_SOCKET;
        m_kept.push_back(std::move(connection));
    }
    soap_free(context);
    worker.finished = true;
    // The accepting thread takes the connection back, or accepts again below the limit.
    m_wakeup.wake();
}

void SoapServer::joinFinishedWorkers()
{
    const std::lock_guard<std::mutex> lock(m_workersMutex);
    for (auto worker = m_workers.begin(); worker != m_workers.end();) {
        if (worker->finished) {
            worker->thread.join();
            worker = m_workers.erase(worker);
        } else {
            ++worker;
        }
    }
}

} // namespace VorinService
