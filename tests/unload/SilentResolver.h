#pragma once

#include <QObject>
#include <QUdpSocket>

// A name server on 127.0.0.1:53 that takes every query and answers none, run by the test's event
// loop: a look-up that asks it waits until the resolver gives up. Only a process with its own
// network may have it (IsolatedNetwork.h).
class SilentResolver final : public QObject
{
    Q_OBJECT

public:
    SilentResolver();

    bool listening() const { return m_socket.state() == QAbstractSocket::BoundState; }
    int queries() const { return m_queries; }

private:
    void onReadyRead();

    QUdpSocket m_socket;
    int m_queries = 0;
};
