#include "platform/AssistiveTechnology.h"
#include "platform/linux/SessionBus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QVariantMap>

namespace platform {

namespace {

// The desktop's accessibility bus launcher keeps the state on the session bus, as the toolkit's
// own bridge reads it.
constexpr char StatusService[] = "org.a11y.Bus";
constexpr char StatusPath[] = "/org/a11y/bus";
constexpr char StatusInterface[] = "org.a11y.Status";
constexpr int AnswerTimeoutMs = 300;

} // namespace

bool assistiveTechnologyActive()
{
    // The toolkit's own switch for assistive technologies that do not say so on the bus.
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        return true;
    if (!sessionHasBus())
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QLatin1String(StatusService), QLatin1String(StatusPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    ask << QLatin1String(StatusInterface);
    // A launcher that is not running is not started for the question: nothing assists then.
    ask.setAutoStartService(false);
    const QDBusMessage answer = bus.call(ask, QDBus::Block, AnswerTimeoutMs);
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
        return false;
    const QVariantMap status = qdbus_cast<QVariantMap>(answer.arguments().constFirst());
    return status.value(QStringLiteral("IsEnabled")).toBool() ||
           status.value(QStringLiteral("ScreenReaderEnabled")).toBool();
}

} // namespace platform
