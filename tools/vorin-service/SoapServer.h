#pragma once

#include "ServerLimits.h"
#include "StopSignal.h"

#include <list>
#include <memory>
#include <mutex>
#include <thread>

struct soap;
class CM_USCOREBIMSoapBindingService;

namespace VorinService {

class StandInService;

// The network side: listens on 127.0.0.1 and serves each accepted connection on a thread of
// its own, so requests are handled concurrently. Stopping ends the waits of injected delays,
// closes open connections and joins every thread.
class SoapServer final
{
public:
    explicit SoapServer(StandInService &service, ServerLimits limits = {});
    ~SoapServer();
    SoapServer(const SoapServer &) = delete;
    SoapServer &operator=(const SoapServer &) = delete;

    // Binds (0 picks a free port) and starts accepting; returns the port. Throws
    // std::runtime_error when the port cannot be bound.
    int start(int port);
    void stop();
    int port() const { return m_port; }

private:
    struct Connection
    {
        std::thread thread;
        int socket = -1;
        bool finished = false;
    };

    void acceptConnections();
    void startConnection(struct soap *context);
    void serve(struct soap *context, Connection &connection);
    void joinFinishedConnections();

    StandInService &m_service;
    const ServerLimits m_limits;
    StopSignal m_stop;
    std::unique_ptr<CM_USCOREBIMSoapBindingService> m_listener;
    std::thread m_acceptThread;
    std::mutex m_connectionsMutex;
    std::list<Connection> m_connections;
    int m_port = 0;
};

} // namespace VorinService
