#include "platform/DesktopNotifications.h"
#include "platform/linux/SessionBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QHash>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <optional>

namespace platform {
namespace {

constexpr char Service[] = "org.freedesktop.Notifications";
constexpr char Path[] = "/org/freedesktop/Notifications";
constexpr char Interface[] = "org.freedesktop.Notifications";
// The action a server reports when the notification itself is clicked.
constexpr char DefaultAction[] = "default";

// The freedesktop notification service, called without ever waiting for its answer. The server
// names each notification by an id of its own, known only once Notify has answered: until then
// the key waits in m_pending, and a close asked for meanwhile is carried out on the answer.
class LinuxDesktopNotifications final : public DesktopNotifications
{
    Q_OBJECT

public:
    explicit LinuxDesktopNotifications(const Sender& sender) : m_sender(sender)
    {
        if (!sessionHasBus())
            return;
        m_bus = QDBusConnection::sessionBus();
        if (!m_bus->isConnected()) {
            m_bus.reset();
            return;
        }
        // Signals only from the service's present owner reach these.
        m_bus->connect(QLatin1String(Service), QLatin1String(Path), QLatin1String(Interface),
                       QStringLiteral("ActionInvoked"), this, SLOT(onActionInvoked(uint, QString)));
        m_bus->connect(QLatin1String(Service), QLatin1String(Path), QLatin1String(Interface),
                       QStringLiteral("NotificationClosed"), this,
                       SLOT(onNotificationClosed(uint, uint)));
    }

    void show(quint64 key, const QString& title, const QString& message) override
    {
        if (!m_bus) {
            // Answered later, as the service would: the caller is still showing it.
            QTimer::singleShot(0, this, [this, key] {
                Q_EMIT unavailable(QStringLiteral("no session bus"));
                Q_EMIT closed(key);
            });
            return;
        }
        QDBusMessage notify =
            QDBusMessage::createMethodCall(QLatin1String(Service), QLatin1String(Path),
                                           QLatin1String(Interface), QStringLiteral("Notify"));
        const QVariantMap hints{{QStringLiteral("desktop-entry"), m_sender.iconName}};
        notify << m_sender.name << uint(0) << m_sender.iconName << title << message
               << QStringList{QLatin1String(DefaultAction), u"查看"_qs} << hints << int(-1);
        m_pending.insert(key, false);
        auto* call = new QDBusPendingCallWatcher(m_bus->asyncCall(notify), this);
        connect(call, &QDBusPendingCallWatcher::finished, this,
                [this, key](QDBusPendingCallWatcher* answered) {
                    answered->deleteLater();
                    onNotifyAnswered(key, *answered);
                });
    }

    void close(quint64 key) override
    {
        if (const auto pending = m_pending.find(key); pending != m_pending.end()) {
            pending.value() = true;
            return;
        }
        for (auto shown = m_keys.begin(); shown != m_keys.end(); ++shown) {
            if (shown.value() == key) {
                const uint id = shown.key();
                m_keys.erase(shown);
                closeOnServer(id);
                return;
            }
        }
    }

private Q_SLOTS:
    void onActionInvoked(uint id, const QString& action)
    {
        const auto shown = m_keys.constFind(id);
        if (shown != m_keys.cend() && action == QLatin1String(DefaultAction))
            Q_EMIT clicked(shown.value());
    }

    void onNotificationClosed(uint id, uint)
    {
        if (const std::optional<quint64> key = takeKey(id))
            Q_EMIT closed(*key);
    }

private:
    void onNotifyAnswered(quint64 key, const QDBusPendingReply<uint>& reply)
    {
        const bool closeAtOnce = m_pending.take(key);
        if (reply.isError()) {
            Q_EMIT unavailable(reply.error().name() + u": "_qs + reply.error().message());
            if (!closeAtOnce)
                Q_EMIT closed(key);
            return;
        }
        if (closeAtOnce) {
            closeOnServer(reply.value());
            return;
        }
        m_keys.insert(reply.value(), key);
        Q_EMIT shown(key);
    }

    std::optional<quint64> takeKey(uint id)
    {
        const auto shown = m_keys.find(id);
        if (shown == m_keys.end())
            return std::nullopt;
        const quint64 key = shown.value();
        m_keys.erase(shown);
        return key;
    }

    void closeOnServer(uint id)
    {
        QDBusMessage close = QDBusMessage::createMethodCall(
            QLatin1String(Service), QLatin1String(Path), QLatin1String(Interface),
            QStringLiteral("CloseNotification"));
        close << id;
        // Sent at once; the answer says nothing the client needs.
        m_bus->asyncCall(close);
    }

    const Sender m_sender;
    std::optional<QDBusConnection> m_bus;
    // Keys whose Notify has not been answered yet, and whether they are to be closed then.
    QHash<quint64, bool> m_pending;
    // The server's id of every notification shown, with its key.
    QHash<uint, quint64> m_keys;
};

} // namespace

std::unique_ptr<DesktopNotifications> DesktopNotifications::create(const Sender& sender)
{
    return std::make_unique<LinuxDesktopNotifications>(sender);
}

} // namespace platform

#include "DesktopNotificationsLinux.moc"
