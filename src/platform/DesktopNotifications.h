#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <memory>

namespace platform {

// The desktop's own notifications: on Linux the notification service on the session bus
// (org.freedesktop.Notifications), on Windows the balloon of an icon in the task bar's
// notification area. Nothing here waits for the desktop: what it answers comes as a signal.
// Each notification is known by a key its caller chooses; keys are not reused.
class DesktopNotifications : public QObject
{
    Q_OBJECT

public:
    // Who the notifications come from, as the desktop shows it.
    struct Sender
    {
        QString name;
        // The icon's name in the desktop's icon theme, which is also the desktop entry's name.
        QString iconName;
        QIcon icon;
    };

    // The desktop's service for this system. Needs the application object.
    static std::unique_ptr<DesktopNotifications> create(const Sender& sender);

    // Shows a notification with a title and a message; a click on it comes as clicked(key).
    virtual void show(quint64 key, const QString& title, const QString& message) = 0;
    // Takes the notification off the desktop, if it is still there.
    virtual void close(quint64 key) = 0;

Q_SIGNALS:
    // The desktop shows the notification.
    void shown(quint64 key);
    // The user clicked the notification.
    void clicked(quint64 key);
    // The notification is no longer on the desktop: the user or the desktop closed it, or it
    // could not be shown.
    void closed(quint64 key);
    // A notification could not be shown: the desktop has no notification service, or it
    // refused. The reason is the desktop's own text.
    void unavailable(const QString& reason);

protected:
    using QObject::QObject;
};

} // namespace platform
