#pragma once

#include <QObject>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

// A plain HTTP proxy on loopback that forwards every request, as the browser sent it, to one
// address on loopback (the stand-in) and notes each request line ("GET http://host:port/path").
// It can demand a user name and password (HTTP Basic) before it forwards a request, as an
// office's proxy does: a request without them, or with others, gets "407" and its connection
// is closed.
class CountingProxy : public QObject
{
    Q_OBJECT

public:
    static inline const QString DefaultRealm = QStringLiteral("Office Proxy");

    explicit CountingProxy(quint16 targetPort, QObject* parent = nullptr);

    // Listens on a free port of 127.0.0.1; false when none can be had.
    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    QStringList requests() const { return m_requests; }
    void clearRequests();

    // From now on forwards only requests that carry this user name and password; an empty user
    // name forwards every request.
    void requireSignIn(const QString& user, const QString& password,
                       const QString& realm = DefaultRealm);
    // Requests answered "407": without credentials, and with wrong ones.
    int refusedWithout() const { return m_refusedWithout; }
    int refusedWrong() const { return m_refusedWrong; }
    // Requests forwarded with the required credentials.
    int admitted() const { return m_admitted; }

private:
    struct Connection;
    void relay();
    // Takes whole requests (head and body) off the connection's input and forwards or refuses
    // each; false when the connection was refused and closed.
    bool forwardRequests(Connection& connection);
    void refuse(QTcpSocket* browser);

    QTcpServer m_server;
    quint16 m_targetPort;
    QStringList m_requests;
    QByteArray m_expectedAuthorization;
    QByteArray m_realm;
    int m_refusedWithout = 0;
    int m_refusedWrong = 0;
    int m_admitted = 0;
};
