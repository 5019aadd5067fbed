#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class BrowserHost;
class DownloadWindow;
class QWebEngineDownloadRequest;
class QWebEngineProfile;

// The one browser of the process: its profile, shared by every window so that the web
// application's session cookie made at login serves the main window too, and what the browser
// does beyond showing pages (downloads, pop-up windows). The profile lives in memory only and
// outlives every page made with it.
class Browser : public QObject
{
    Q_OBJECT

public:
    Browser(BrowserHost& host, QObject* parent);

    QWebEngineProfile* profile() const { return m_profile; }
    BrowserHost& host() const { return m_host; }

private:
    void onDownloadRequested(QWebEngineDownloadRequest* download);

    BrowserHost& m_host;
    QWebEngineProfile* m_profile;
    // Every download the user has been asked about, with its window while it is open.
    QHash<quint32, QPointer<DownloadWindow>> m_offeredDownloads;
};
