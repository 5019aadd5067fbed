#pragma once

#include <QObject>
#include <QStringList>
#include <QTcpServer>

// A plain HTTP proxy on loopback that forwards every request, as the browser sent it, to one
// address on loopback (the stand-in) and notes each request line ("GET http://host:port/path").
class CountingProxy : public QObject
{
    Q_OBJECT

public:
    explicit CountingProxy(quint16 targetPort, QObject* parent = nullptr);

    // Listens on a free port of 127.0.0.1; false when none can be had.
    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    QStringList requests() const { return m_requests; }

private:
    void relay();
    void noteRequestLines(QByteArray& pending, const QByteArray& received);

    QTcpServer m_server;
    quint16 m_targetPort;
    QStringList m_requests;
};
