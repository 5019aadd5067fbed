// A notification service of the desktop for the tests: it owns org.freedesktop.Notifications on
// the session bus, shows nothing, and tells the test what it is asked: on standard output one JSON
// object a line, {"call": "ready"} once the name is its own, then one for each call (Notify with
// its arguments and the id it gave, CloseNotification with its id). A line "click <id>" on standard
// input is the user's click on that notification: the service reports the default action and
// then the notification closed, as desktops do. It ends when its standard input ends.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSocketNotifier>
#include <QVariantMap>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr char ServiceName[] = "org.freedesktop.Notifications";
constexpr char ObjectPath[] = "/org/freedesktop/Notifications";

// The reasons a notification closes, as the service names them.
constexpr uint ClosedByUser = 2;
constexpr uint ClosedByCall = 3;

void report(const QJsonObject& call)
{
    const QByteArray line = QJsonDocument(call).toJson(QJsonDocument::Compact) + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

} // namespace

class FakeNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    void click(uint id)
    {
        if (!m_open.remove(id))
            return;
        Q_EMIT ActionInvoked(id, QStringLiteral("default"));
        Q_EMIT NotificationClosed(id, ClosedByUser);
    }

public Q_SLOTS:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int expireTimeout)
    {
        const uint id = ++m_lastId;
        m_open.insert(id);
        report({{u"call"_qs, u"Notify"_qs},
                {u"id"_qs, qint64(id)},
                {u"app"_qs, appName},
                {u"replaces"_qs, qint64(replacesId)},
                {u"icon"_qs, appIcon},
                {u"summary"_qs, summary},
                {u"body"_qs, body},
                {u"actions"_qs, QJsonArray::fromStringList(actions)},
                {u"desktopEntry"_qs, hints.value(u"desktop-entry"_qs).toString()},
                {u"timeout"_qs, expireTimeout}});
        return id;
    }

    void CloseNotification(uint id)
    {
        report({{u"call"_qs, u"CloseNotification"_qs}, {u"id"_qs, qint64(id)}});
        if (m_open.remove(id))
            Q_EMIT NotificationClosed(id, ClosedByCall);
    }

    QStringList GetCapabilities() { return {u"actions"_qs, u"body"_qs}; }

    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion)
    {
        vendor = u"tests"_qs;
        version = u"1"_qs;
        specVersion = u"1.2"_qs;
        return u"fake-notification-service"_qs;
    }

Q_SIGNALS:
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    uint m_lastId = 0;
    QSet<uint> m_open;
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    FakeNotifications service;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QLatin1String(ObjectPath), &service,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) ||
        !bus.registerService(QLatin1String(ServiceName))) {
        std::fputs("cannot own org.freedesktop.Notifications on the session bus\n", stderr);
        return 1;
    }
    report({{u"call"_qs, u"ready"_qs}});

    QByteArray input;
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            commands.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        input.append(buffer, got);
        for (qsizetype end = input.indexOf('\n'); end >= 0; end = input.indexOf('\n')) {
            const QByteArray line = input.left(end).trimmed();
            input.remove(0, end + 1);
            if (line.startsWith("click "))
                service.click(line.mid(6).toUInt());
        }
    });
    return app.exec();
}

#include "FakeNotificationService.moc"
