#include "session/Browser.h"

#include "session/DownloadWindow.h"
#include "session/SessionProfile.h"

#include <QApplication>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>

Browser::Browser(BrowserHost& host, QObject* parent)
    : QObject(parent), m_host(host), m_profile(createSessionProfile(this))
{
    connect(m_profile, &QWebEngineProfile::downloadRequested, this, &Browser::onDownloadRequested);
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
