#include "CountingProxy.h"

#include <QRegularExpression>
#include <QTcpSocket>

CountingProxy::CountingProxy(quint16 targetPort, QObject* parent)
    : QObject(parent), m_targetPort(targetPort)
{
    connect(&m_server, &QTcpServer::newConnection, this, &CountingProxy::relay);
}

bool CountingProxy::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

void CountingProxy::noteRequestLines(QByteArray& pending, const QByteArray& received)
{
    // A proxy's requests name the whole address: "GET http://127.0.0.1:8011/?fun=login HTTP/1.1".
    static const QRegularExpression requestLine(u"^[A-Z]+ [a-z]+://\\S+ HTTP/1\\.[01]$"_qs);
    pending += received;
    qsizetype end;
    while ((end = pending.indexOf("\r\n")) >= 0) {
        const QString line = QString::fromLatin1(pending.left(end));
        pending.remove(0, end + 2);
        if (requestLine.match(line).hasMatch())
            m_requests.append(line.left(line.lastIndexOf(u' ')));
    }
}

void CountingProxy::relay()
{
    while (QTcpSocket* browser = m_server.nextPendingConnection()) {
        auto* service = new QTcpSocket(browser);
        auto* pending = new QByteArray;
        connect(browser, &QObject::destroyed, this, [pending] { delete pending; });
        connect(browser, &QTcpSocket::readyRead, this, [this, browser, service, pending] {
            const QByteArray received = browser->readAll();
            noteRequestLines(*pending, received);
            service->write(received);
        });
        connect(service, &QTcpSocket::readyRead, browser,
                [browser, service] { browser->write(service->readAll()); });
        connect(service, &QTcpSocket::disconnected, browser, &QTcpSocket::disconnectFromHost);
        connect(browser, &QTcpSocket::disconnected, browser, &QObject::deleteLater);
        service->connectToHost(QHostAddress::LocalHost, m_targetPort);
    }
}
