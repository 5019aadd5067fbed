#pragma once

#include "platform/DesktopNotifications.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class Browser;
class BrowserPage;
class QWebEngineNotification;

// The notifications the service's pages show through the Web Notifications API, shown by the
// desktop (see platform::DesktopNotifications). Only the service's own origin is granted them
// (see BrowserPage); a click on one brings the window of its page to the front and gives the page
// its click event. None outlives the session: they are closed at logout and before the profile
// goes, and the engine's notification objects with them.
class PageNotifications : public QObject
{
    Q_OBJECT

public:
    using Sender = platform::DesktopNotifications::Sender;

    explicit PageNotifications(Browser& browser);
    ~PageNotifications() override;

    // Who the notifications are from, as the desktop shows it; before the first notification.
    void setSender(const Sender& sender) { m_sender = sender; }

    // The profile's presenter: shows the notification of a page of the service on the desktop.
    void present(std::unique_ptr<QWebEngineNotification> notification);

    // Takes every notification shown off the desktop and lets go of it.
    void closeAll();

private:
    struct Shown
    {
        QWebEngineNotification* notification = nullptr;
        QPointer<BrowserPage> page;
    };

    platform::DesktopNotifications& desktop();
    // The open page of the service that the notification is taken to come from.
    BrowserPage* pageOfService() const;
    void forget(quint64 key);
    void onShownByDesktop(quint64 key);
    void onClosedByPage(quint64 key);
    void onClosedByDesktop(quint64 key);
    void onClicked(quint64 key);
    void onUnavailable(const QString& reason);

    Browser& m_browser;
    Sender m_sender;
    // Made with the first notification: a session that shows none never asks the desktop.
    std::unique_ptr<platform::DesktopNotifications> m_desktop;
    QHash<quint64, Shown> m_shown;
    quint64 m_lastKey = 0;
    bool m_unavailableNoted = false;
};
