#include "session/Browser.h"

#include "session/DownloadWindow.h"
#include "session/SessionProfile.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

Browser::Browser(BrowserHost& host, QObject* parent)
    : QObject(parent), m_host(host), m_profile(createSessionProfile(this))
{
    connect(m_profile, &QWebEngineProfile::downloadRequested, this, &Browser::onDownloadRequested);
}

void Browser::onDownloadRequested(QWebEngineDownloadRequest* download)
{
    DownloadWindow::offer(m_host, download, QApplication::activeWindow());
}
