#pragma once

#include <QHostAddress>
#include <QHttpServer>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <memory>

class QHttpServerRequest;
class QHttpServerResponse;

// Stands in for the service's web application as far as the client can see: a login page
// at "/?fun=login", a session cookie, a page for every page command, logout, frames, downloads.
class StandinService : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 DefaultPort = 8011;
    static inline const QString DemoUser = QStringLiteral("demo");
    static inline const QString DemoPassword = QStringLiteral("yunfan2853");

    explicit StandinService(QObject* parent = nullptr);
    ~StandinService() override;

    // Starts answering on the address; false when the port cannot be had.
    bool listen(const QHostAddress& address = QHostAddress::LocalHost,
                quint16 port = DefaultPort);

    // A login the service still remembers: the login page itself sends the browser onward.
    void setRememberedLogin(bool remembered) { m_rememberedLogin = remembered; }
    // Ends every session, as when sessions expire on the server.
    void expireSessions() { m_sessions.clear(); }

    // "GET /?ac=import", one line per request, in order of arrival.
    QStringList requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

private:
    QHttpServerResponse handle(const QHttpServerRequest& request);
    QHttpServerResponse login(const QHttpServerRequest& request);
    QHttpServerResponse startSession();
    QHttpServerResponse logout(const QHttpServerRequest& request);
    QHttpServerResponse page(const QString& query);
    bool hasSession(const QHttpServerRequest& request) const;

    std::unique_ptr<QHttpServer> m_server;
    QSet<QByteArray> m_sessions;
    QStringList m_requests;
    bool m_rememberedLogin = false;
};
