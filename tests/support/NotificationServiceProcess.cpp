/*
 * Runs the fake notification service as a child process and collects the JSON line it prints for
 * each call into m_calls; calls and wasClosed filter that list. start waits for the ready line.
 * stop closes the child's standard input, waits for it to finish, then waits for the bus name to
 * disappear. click writes a command line to the child's standard input.
 */
#include "NotificationServiceProcess.h"

#include "ClientFixture.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QJsonDocument>

bool NotificationServiceProcess::start()
{
    m_calls.clear();
    m_process.setProgram(QStringLiteral(FAKE_NOTIFICATION_SERVICE));
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Parses only complete lines; a partial line stays buffered in the process until its newline
    // arrives.
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process, [this] {
        while (m_process.canReadLine())
            m_calls << QJsonDocument::fromJson(m_process.readLine()).object();
    });
    m_process.start();
    return ClientFixture::waitFor([this] { return !calls(u"ready"_qs).isEmpty(); });
}

bool NotificationServiceProcess::stop()
{
    m_process.closeWriteChannel();
    // false when the process has not finished within the default wait.
    if (!m_process.waitForFinished())
        return false;
    // Exit alone is not taken as release; the name is polled until the bus no longer lists it.
    return ClientFixture::waitFor([] {
        return !QDBusConnection::sessionBus().interface()->isServiceRegistered(
            u"org.freedesktop.Notifications"_qs);
    });
}

QList<QJsonObject> NotificationServiceProcess::calls(const QString& name) const
{
    QList<QJsonObject> found;
    for (const QJsonObject& call : m_calls) {
        if (call.value(u"call"_qs).toString() == name)
            found << call;
    }
    return found;
}

bool NotificationServiceProcess::wasClosed(qint64 id) const
{
    for (const QJsonObject& call : calls(u"CloseNotification"_qs)) {
        if (call.value(u"id"_qs).toInteger() == id)
            return true;
    }
    return false;
}

void NotificationServiceProcess::click(qint64 id)
{
    // One line per click, e.g. id 3 sends "click 3\n".
    m_process.write("click " + QByteArray::number(id) + '\n');
}
