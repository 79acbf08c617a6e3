#pragma once

#include <QObject>
#include <QTcpServer>

#include <cstdint>

// A relay on 127.0.0.1 in front of the stand-in service, run by the test's event loop. While it
// forwards, every connection reaches the service; once stalled, it accepts new connections and
// never answers them, as a service does that has stopped responding.
class ServiceRelay final : public QObject
{
    Q_OBJECT

public:
    // `servicePort` 0: there is no service behind, every connection stalls.
    explicit ServiceRelay(std::uint16_t servicePort);

    void stall() { m_stalled = true; }
    std::uint16_t port() const { return m_server.serverPort(); }
    // Connections accepted while stalled.
    int stalledConnections() const { return m_stalledConnections; }

private:
    void onNewConnection();

    QTcpServer m_server;
    const std::uint16_t m_servicePort;
    bool m_stalled = false;
    int m_stalledConnections = 0;
};
