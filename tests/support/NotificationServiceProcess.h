#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>

// The desktop's notification service of the tests (FakeNotificationService.cpp) as a process of
// the test, on the session bus the test runs on: what it was asked, and the user's clicks.
class NotificationServiceProcess
{
public:
    // Starts the service; true once it owns its name on the bus.
    [[nodiscard]] bool start();
    // Ends the service; true once its name has left the bus.
    [[nodiscard]] bool stop();

    // The calls of that name ("Notify", "CloseNotification") so far, in order.
    QList<QJsonObject> calls(const QString& name) const;
    // Whether CloseNotification was called for the id.
    bool wasClosed(qint64 id) const;
    // The user clicks the notification.
    void click(qint64 id);

private:
    QProcess m_process;
    QList<QJsonObject> m_calls;
};
