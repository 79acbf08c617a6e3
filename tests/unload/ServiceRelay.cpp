/*
 * Accepts each client on a local port. Unless the relay is stalled, each client is paired with a
 * new socket to the service, and connected lambdas copy bytes both ways.
 */
#include "ServiceRelay.h"

#include <QTcpSocket>

ServiceRelay::ServiceRelay(std::uint16_t servicePort)
    : m_servicePort(servicePort)
    , m_stalled(servicePort == 0)
{
    connect(&m_server, &QTcpServer::newConnection, this, &ServiceRelay::onNewConnection);
    m_server.listen(QHostAddress::LocalHost, 0);
}

void ServiceRelay::onNewConnection()
{
    while (QTcpSocket *const client = m_server.nextPendingConnection()) {
        // Parented to the relay, so stalled clients stay open and unanswered until the relay
        // itself is destroyed.
        client->setParent(this);
        if (m_stalled) {
            ++m_stalledConnections;
            continue;
        }
        auto *const service = new QTcpSocket(client);
        connect(client, &QTcpSocket::readyRead, service, [client, service] {
            // Data that arrives before the service connection is up stays buffered in the client
            // and is sent all at once on connected.
            if (service->state() == QAbstractSocket::ConnectedState)
                service->write(client->readAll());
        });
        connect(service, &QTcpSocket::connected, client,
                [client, service] { service->write(client->readAll()); });
        connect(service, &QTcpSocket::readyRead, client,
                [client, service] { client->write(service->readAll()); });
        connect(service, &QTcpSocket::disconnected, client, [client] {
            client->flush();
            client->disconnectFromHost();
        });
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        service->connectToHost(QHostAddress::LocalHost, m_servicePort);
    }
}
