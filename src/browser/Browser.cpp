#include "browser/Browser.h"

#include "browser/BrowserPage.h"
#include "browser/DownloadGuard.h"
#include "browser/DownloadPage.h"
#include "browser/DownloadWindow.h"
#include "browser/PageNotifications.h"
#include "browser/PrintKeepAlive.h"
#include "browser/SessionProfile.h"

#include <QEventLoop>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineNotification>
#include <QWebEngineProfile>
#include <QWidget>
#include <utility>

Browser::Browser(BrowserHost& host, const UrlPolicy& policy)
    : m_host(host), m_policy(policy), m_profile(createSessionProfile(this)),
      m_engineFolders(m_profile->persistentStoragePath()), m_downloadGuard(new DownloadGuard(this)),
      m_notifications(new PageNotifications(*this))
{
    connect(m_profile, &QWebEngineProfile::downloadRequested, this, &Browser::onDownloadRequested);
    m_profile->setNotificationPresenter(
        [notifications = m_notifications](std::unique_ptr<QWebEngineNotification> notification) {
            notifications->present(std::move(notification));
        });
}

Browser::~Browser()
{
    endProfile();
}

void Browser::endDownloads()
{
    for (const QPointer<DownloadWindow>& window : std::as_const(m_offeredDownloads))
        delete window.data();
}

void Browser::endPopups()
{
    for (const QPointer<QWidget>& popup : std::as_const(m_popups))
        delete popup.data();
    m_popups.clear();
}

void Browser::waitForPrints()
{
    // A page left behind with a print under way deletes itself once the engine hands the print
    // back.
    QEventLoop loop;
    int printing = 0;
    for (BrowserPage* page : findChildren<BrowserPage*>(Qt::FindDirectChildrenOnly)) {
        if (!PrintKeepAlive::leaveBehind(page, this))
            continue;
        ++printing;
        connect(page, &QObject::destroyed, &loop, [&] {
            if (--printing == 0)
                loop.quit();
        });
    }
    if (printing == 0)
        return;
    QTimer::singleShot(PrintWaitMs, &loop, &QEventLoop::quit);
    loop.exec();
}

void Browser::endProfile()
{
    // No notification and no page may outlive the profile.
    m_notifications->closeAll();
    qDeleteAll(findChildren<BrowserPage*>(Qt::FindDirectChildrenOnly));
    delete std::exchange(m_profile, nullptr);
    m_engineFolders.removeMade();
}

void Browser::addPopup(QWidget* window)
{
    m_popups.removeAll(nullptr);
    m_popups.append(window);
}

QList<QWidget*> Browser::popups() const
{
    QList<QWidget*> open;
    for (const QPointer<QWidget>& popup : m_popups) {
        if (popup)
            open.append(popup);
    }
    return open;
}

void Browser::closePopups()
{
    for (QWidget* popup : popups())
        popup->close();
}

void Browser::closeNotifications()
{
    m_notifications->closeAll();
}

void Browser::forgetSignIns()
{
    // The engine itself keeps what was given, in memory, until the program ends: Qt 6.4 has no
    // call to forget it alone, and renewing the profile's network state (as clearing its cache
    // does) breaks the next login page's load under way.
    m_signIns.forgetAll();
}

void Browser::endDialogs()
{
    m_dialogsEnded = true;
    Q_EMIT dialogsDismissed();
}

void Browser::onDownloadRequested(QWebEngineDownloadRequest* download)
{
    // After a broken connection the engine starts a download again by itself, and asks again:
    // one download is one question, and a failed one is not started again behind the user's
    // back.
    const auto offered = m_offeredDownloads.constFind(download->id());
    if (offered != m_offeredDownloads.cend()) {
        if (offered.value())
            offered.value()->refuseRestart(download);
        else
            download->cancel();
        return;
    }
    // A download whose page has gone has nobody to ask, and is not made; nor one the page
    // started without the user's click after its question.
    auto* page = qobject_cast<BrowserPage*>(pageOfDownload(*download));
    if (!m_downloadGuard->mayAsk(page)) {
        if (page)
            DownloadGuard::reportRefused(download->url());
        download->cancel();
        m_offeredDownloads.insert(download->id(), nullptr);
        return;
    }
    m_offeredDownloads.insert(download->id(), DownloadWindow::offer(m_host, download, page));
}
