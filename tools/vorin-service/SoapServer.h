#pragma once

#include "ClientConnection.h"
#include "LoopWakeup.h"
#include "ServerLimits.h"
#include "StopSignal.h"
#include "WaitingConnections.h"

#include <chrono>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct soap;
class CM_USCOREBIMSoapBindingService;

namespace VorinService {

class StandInService;

// The network side: listens on 127.0.0.1. One thread accepts connections and waits for their
// request heads; a connection whose head has arrived is served on a thread of its own, which
// hands the connection back when it stays open after the answer. So a client that is slow to
// send its head holds a descriptor but no thread, and at most maxConnections are held at once.
// Stopping ends the waits of injected delays, closes every connection and joins every thread.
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
    using Clock = std::chrono::steady_clock;

    struct Worker
    {
        std::thread thread;
        int socket = -1;
        bool finished = false;
    };

    void run();
    void acceptConnections(Clock::time_point now);
    std::size_t connectionCount() const;
    int pollTimeout(Clock::time_point now) const;
    void takeKeptConnections(Clock::time_point now);
    void startWorker(ClientConnection connection);
    void serve(struct soap *context, ClientConnection connection, Worker &worker);
    void joinFinishedWorkers();

    StandInService &m_service;
    const ServerLimits m_limits;
    StopSignal m_stop;
    LoopWakeup m_wakeup;
    std::unique_ptr<CM_USCOREBIMSoapBindingService> m_listener;
    // Touched by the accepting thread alone.
    WaitingConnections m_waiting;
    Clock::time_point m_acceptPausedUntil;
    std::thread m_acceptThread;
    mutable std::mutex m_workersMutex;
    std::list<Worker> m_workers;
    // Connections handed back by workers, for the accepting thread to wait on.
    std::vector<ClientConnection> m_kept;
    int m_port = 0;
};

} // namespace VorinService
