#include "SilentResolver.h"

#include <QNetworkDatagram>

SilentResolver::SilentResolver()
{
    connect(&m_socket, &QUdpSocket::readyRead, this, &SilentResolver::onReadyRead);
    m_socket.bind(QHostAddress::LocalHost, 53);
}

void SilentResolver::onReadyRead()
{
    while (m_socket.hasPendingDatagrams()) {
        m_socket.receiveDatagram();
        ++m_queries;
    }
}
