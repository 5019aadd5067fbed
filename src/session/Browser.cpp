#include "session/Browser.h"

#include "session/BrowserPage.h"
#include "session/DownloadWindow.h"
#include "session/SessionProfile.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWidget>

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
    DownloadWindow::offer(m_host, download, QApplication::activeWindow());
}
