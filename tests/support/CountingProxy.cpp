/*
 * Relays each accepted browser connection to a new socket on the target loopback port: request
 * heads and bodies go one way, and the service's bytes come back unchanged. relay sets up the
 * socket pair and a Connection record for each browser. Each read from the browser is appended to
 * the record's input and handed to forwardRequests. That function cuts off whole heads, notes
 * matching request lines, checks Proxy-Authorization against what requireSignIn built, and writes
 * to the service. Once a request is refused the connection stays refused, and later input is
 * thrown away.
 */
#include "CountingProxy.h"

#include <QRegularExpression>
#include <QTcpSocket>

// State for one browser connection, deleted when its browser socket is destroyed.
struct CountingProxy::Connection
{
    QTcpSocket* browser;
    QTcpSocket* service;
    // Bytes from the browser not yet forwarded; a head stays here until its blank line has
    // arrived.
    QByteArray input;
    // Body bytes of the current request still to be forwarded as they come.
    qint64 bodyLeft = 0;
    // Refused: nothing more from the browser is read.
    bool refused = false;
};

CountingProxy::CountingProxy(quint16 targetPort, QObject* parent)
    : QObject(parent), m_targetPort(targetPort)
{
    connect(&m_server, &QTcpServer::newConnection, this, &CountingProxy::relay);
}

bool CountingProxy::listen()
{
    // Port 0 lets the system pick a free port; port() reads it back afterwards.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

void CountingProxy::clearRequests()
{
    m_requests.clear();
    // The sign-in requirement is kept; only the record and the counters start again.
    m_refusedWithout = m_refusedWrong = m_admitted = 0;
}

void CountingProxy::requireSignIn(const QString& user, const QString& password,
                                  const QString& realm)
{
    // The expected header is "Basic " plus base64 of user:password, e.g. user "a" and password "b"
    // give "Basic YTpi"; an empty user leaves it empty, which forwardRequests takes as no check.
    m_expectedAuthorization =
        user.isEmpty() ? QByteArray() : "Basic " + (user + u':' + password).toUtf8().toBase64();
    m_realm = realm.toUtf8();
}

void CountingProxy::refuse(QTcpSocket* browser)
{
    const QByteArray body = "<html><body><h1>407 Proxy Authentication Required</h1></body></html>";
    browser->write("HTTP/1.1 407 Proxy Authentication Required\r\n"
                   "Proxy-Authenticate: Basic realm=\"" +
                   m_realm +
                   "\"\r\n"
                   "Content-Type: text/html\r\n"
                   "Content-Length: " +
                   QByteArray::number(body.size()) +
                   "\r\n"
                   "Connection: close\r\n\r\n" +
                   body);
    // The "Connection: close" header tells the browser not to reuse the connection after this
    // answer.
    browser->disconnectFromHost();
}

bool CountingProxy::forwardRequests(Connection& connection)
{
    // A proxy's requests name the whole address: "GET http://127.0.0.1:8011/?fun=login HTTP/1.1".
    static const QRegularExpression requestLine(u"^[A-Z]+ [a-z]+://\\S+ HTTP/1\\.[01]$"_qs);
    while (!connection.input.isEmpty()) {
        // Body bytes pass without parsing, and left() stops at what has arrived, so a split body
        // goes out piecewise: bodyLeft 10 with 4 bytes of input writes 4 and leaves 6.
        if (connection.bodyLeft > 0) {
            const QByteArray part = connection.input.left(connection.bodyLeft);
            connection.input.remove(0, part.size());
            connection.bodyLeft -= part.size();
            connection.service->write(part);
            continue;
        }
        const qsizetype end = connection.input.indexOf("\r\n\r\n");
        // An incomplete head waits in input for the next read.
        if (end < 0)
            return true;
        // end + 4 takes in the blank line, so the head is forwarded with its terminator.
        const QByteArray head = connection.input.left(end + 4);
        connection.input.remove(0, head.size());
        const QList<QByteArray> lines = head.trimmed().split('\n');
        const QString line = QString::fromLatin1(lines.value(0).trimmed());
        if (requestLine.match(line).hasMatch())
            m_requests.append(line.left(line.lastIndexOf(u' ')));
        QByteArray authorization;
        for (const QByteArray& header : lines.mid(1)) {
            // A line without a colon gives colon -1, so both name and value are the whole line,
            // and it matches neither header.
            const qsizetype colon = header.indexOf(':');
            const QByteArray name = header.left(colon).trimmed().toLower();
            const QByteArray value = header.mid(colon + 1).trimmed();
            if (name == "proxy-authorization")
                authorization = value;
            else if (name == "content-length")
                connection.bodyLeft = value.toLongLong();
        }
        // Checked only when requireSignIn set a non-empty expectation; otherwise every head is
        // forwarded and admitted stays 0.
        if (!m_expectedAuthorization.isEmpty()) {
            if (authorization != m_expectedAuthorization) {
                // Counts the refusal by kind: header missing, or header with other credentials.
                ++(authorization.isEmpty() ? m_refusedWithout : m_refusedWrong);
                refuse(connection.browser);
                // The refused request's body and anything after it stay in input for the caller,
                // which clears them.
                return false;
            }
            ++m_admitted;
        }
        // The head goes out unchanged, Proxy-Authorization included.
        connection.service->write(head);
    }
    return true;
}

void CountingProxy::relay()
{
    // Takes every pending connection, since one newConnection signal can stand for several.
    while (QTcpSocket* browser = m_server.nextPendingConnection()) {
        // The service socket is a child of the browser socket, so it is deleted along with it.
        auto* service = new QTcpSocket(browser);
        auto* connection = new Connection{browser, service, {}, 0, false};
        // The record is freed only when the browser socket is destroyed, which also ends the
        // browser's connections that use it.
        connect(browser, &QObject::destroyed, this, [connection] { delete connection; });
        connect(browser, &QTcpSocket::readyRead, this, [this, connection] {
            connection->input += connection->browser->readAll();
            // Once refused, further bytes are dropped unparsed, so nothing more reaches the
            // service.
            if (connection->refused || !forwardRequests(*connection)) {
                connection->refused = true;
                connection->input.clear();
            }
        });
        // With browser as the context, the link is dropped when the browser socket goes away.
        connect(service, &QTcpSocket::readyRead, browser,
                [browser, service] { browser->write(service->readAll()); });
        connect(service, &QTcpSocket::disconnected, browser, &QTcpSocket::disconnectFromHost);
        // This deletion takes the service socket and the Connection record with it; a service
        // disconnect leads here through the line above.
        connect(browser, &QTcpSocket::disconnected, browser, &QObject::deleteLater);
        service->connectToHost(QHostAddress::LocalHost, m_targetPort);
    }
}
