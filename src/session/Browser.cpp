#include "session/Browser.h"

#include "session/BrowserPage.h"
#include "session/DownloadWindow.h"
#include "session/SessionProfile.h"

#include <QApplication>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWidget>
#include <QWebEngineView>

Browser::Browser(BrowserHost& host, QObject* parent)
    : QObject(parent), m_host(host), m_profile(createSessionProfile(this))
{
    connect(m_profile, &QWebEngineProfile::downloadRequested, this, &Browser::onDownloadRequested);
}

Browser::~Browser()
{
    // Before the profile: no page may outlive it.
    for (const QPointer<QWidget>& popup : std::as_const(m_popups))
        delete popup.data();
    qDeleteAll(findChildren<BrowserPage*>(Qt::FindDirectChildrenOnly));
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
    QWidget* parent = nullptr;
    QWebEngineView* view = download->page() ? QWebEngineView::forPage(download->page()) : nullptr;
    if (view)
        parent = view->window();
    m_offeredDownloads.insert(
        download->id(),
        DownloadWindow::offer(m_host, download, parent ? parent : QApplication::activeWindow()));
}
