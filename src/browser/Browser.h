#pragma once

#include "browser/UrlPolicy.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class BrowserHost;
class DownloadGuard;
class DownloadWindow;
class QWebEngineDownloadRequest;
class QWebEngineProfile;
class QWidget;

// The one browser of the process: its profile, shared by every window so that the web
// application's session cookie made at login serves the main window too, and what the browser
// does beyond showing pages (downloads, pop-up windows). The profile lives in memory only and
// outlives every page made with it: the pop-up windows, which belong to the session, and any
// page still held by a dialog go first.
class Browser : public QObject
{
    Q_OBJECT

public:
    Browser(BrowserHost& host, const UrlPolicy& policy, QObject* parent);
    ~Browser() override;

    QWebEngineProfile* profile() const { return m_profile; }
    BrowserHost& host() const { return m_host; }
    // The service the browser is for, and what may leave it.
    const UrlPolicy& urlPolicy() const { return m_policy; }

    // A pop-up window a page opened; it is the session's.
    void addPopup(QWidget* window);
    QList<QWidget*> popups() const;
    // Closes every pop-up window (the session ended).
    void closePopups();

    // The program ends: every page's dialog is dismissed and no page shows another.
    void endDialogs();
    // The program ends and its windows are gone: the pop-ups go too, and the prints the engine
    // is still laying out of pages left behind are waited for (at most PrintWaitMs), so that
    // no page is deleted under the engine's print, nor outlives the profile.
    void endPages();
    static constexpr int PrintWaitMs = 30000;
    bool dialogsEnded() const { return m_dialogsEnded; }

Q_SIGNALS:
    void dialogsDismissed();

private:
    void onDownloadRequested(QWebEngineDownloadRequest* download);

    BrowserHost& m_host;
    const UrlPolicy m_policy;
    QWebEngineProfile* m_profile;
    QList<QPointer<QWidget>> m_popups;
    bool m_dialogsEnded = false;
    // Every download the user has been asked about, with its window while it is open.
    QHash<quint32, QPointer<DownloadWindow>> m_offeredDownloads;
    DownloadGuard* m_downloadGuard;
};
