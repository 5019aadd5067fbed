#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QHttpServer>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <memory>

class QHttpServerRequest;
class QHttpServerResponse;
class QTcpSocket;

// Stands in for the service's web application as far as the client can see: a login page
// at "/?fun=login", a session cookie, a page for every page command, logout, frames, downloads.
class StandinService : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 DefaultPort = 8011;
    static inline const QString DemoUser = QStringLiteral("demo");
    static inline const QString DemoPassword = QStringLiteral("yunfan2853");
    // "/?ac=card_io&fun=broken" and "&fun=stalled" announce a download of this size and send
    // only the start of it.
    static constexpr qint64 PartialDownloadSize = 4 * 1024 * 1024;
    static constexpr qint64 PartialDownloadSent = 200 * 1024;

    // "/?ac=archive" is an area behind HTTP Basic authentication of its own, open to this user
    // name and password.
    static inline const QString ArchiveUser = QStringLiteral("archive");
    static inline const QString ArchivePassword = QStringLiteral("dangan2853");
    static inline const QString DefaultArchiveRealm = QStringLiteral("云帆讯达档案区");

    explicit StandinService(QObject* parent = nullptr);
    ~StandinService() override;

    // Starts answering on the address; false when the port cannot be had.
    bool listen(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = DefaultPort);

    // A login the service still remembers: the login page itself sends the browser onward.
    void setRememberedLogin(bool remembered) { m_rememberedLogin = remembered; }
    // Answers every request this much later.
    void setDelayMs(int delayMs) { m_delayMs = delayMs; }
    // The login page sends the browser on to the start page, which sends it back: a service
    // caught in a loop between the two.
    void setFlapping(bool flapping) { m_flapping = flapping; }
    // Pages report their load to the service ("/?beacon=<page's query>"), which notes the time.
    void setBeacons(bool enabled) { m_beaconsEnabled = enabled; }

    struct Beacon
    {
        QString page;
        qint64 atMs; // on clock()
    };
    QList<Beacon> beacons() const { return m_beacons; }
    const QElapsedTimer& clock() const { return m_clock; }

    // The realm the archive's server names when it asks for a user name and password.
    void setArchiveRealm(const QString& realm) { m_archiveRealm = realm; }

    // Ends every session, as when sessions expire on the server.
    void expireSessions() { m_sessions.clear(); }

    // "GET /?ac=import", one line per request, in order of arrival.
    QStringList requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

Q_SIGNALS:
    void beaconReceived(const QString& page, qint64 atMs);

private:
    QByteArray withScripts(QByteArray html, const QString& query) const;
    QHttpServerResponse handle(const QHttpServerRequest& request);
    // The downloads that end early; false for any other request.
    bool sendPartialDownload(const QHttpServerRequest& request, QTcpSocket* socket);
    QHttpServerResponse login(const QHttpServerRequest& request);
    QByteArray newSession();
    QHttpServerResponse startSession();
    QHttpServerResponse logout(const QHttpServerRequest& request);
    QHttpServerResponse page(const QString& query);
    QHttpServerResponse archive(const QHttpServerRequest& request);
    bool hasSession(const QHttpServerRequest& request) const;

    std::unique_ptr<QHttpServer> m_server;
    QSet<QByteArray> m_sessions;
    QStringList m_requests;
    bool m_rememberedLogin = false;
    bool m_flapping = false;
    bool m_beaconsEnabled = false;
    int m_delayMs = 0;
    QString m_archiveRealm = DefaultArchiveRealm;
    QList<Beacon> m_beacons;
    QElapsedTimer m_clock;
};
