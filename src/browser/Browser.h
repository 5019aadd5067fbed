#pragma once

#include "browser/EngineFolders.h"
#include "browser/SignInAttempts.h"
#include "browser/UrlPolicy.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class BrowserHost;
class DownloadGuard;
class DownloadWindow;
class PageNotifications;
class QWebEngineDownloadRequest;
class QWebEngineProfile;
class QWidget;

// The one browser of the process: its profile, shared by every window so that the web
// application's session cookie made at login serves the main window too, and what the browser
// does beyond showing pages (downloads, pop-up windows). The profile lives in memory only and
// outlives every page made with it: the pop-up windows, which belong to the session, and any
// page still held by a dialog or by the engine's print go first. The browser outlives every
// window: its pages are left to it when their views go.
class Browser : public QObject
{
    Q_OBJECT

public:
    // The host and the policy outlive the browser.
    Browser(BrowserHost& host, const UrlPolicy& policy);
    // Ends what is left, without waiting for the engine (see endProfile).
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

    // The notifications the service's pages show on the desktop.
    PageNotifications& notifications() const { return *m_notifications; }
    // The session ended: its notifications leave the desktop.
    void closeNotifications();

    // Where the user signed in to a server or proxy (HTTP authentication) in this session.
    SignInAttempts& signIns() { return m_signIns; }
    // The session ended: the next one signs in afresh.
    void forgetSignIns();

    // The program ends, in this order (see Client::shutdown):
    // every page's dialog is dismissed and no page shows another;
    void endDialogs();
    bool dialogsEnded() const { return m_dialogsEnded; }
    // the download windows go, each cancelling its download when it has not finished;
    void endDownloads();
    // the pop-up windows go at once, wherever the session stood;
    void endPopups();
    // once every window has gone, the prints the engine is still laying out of pages left
    // behind are waited for, running the event loop for at most PrintWaitMs, so that no page is
    // deleted under the engine's print;
    void waitForPrints();
    static constexpr int PrintWaitMs = 30000;
    // the notifications shown leave the desktop, the pages still left and then the profile go,
    // and the folders the engine made for them.
    void endProfile();

Q_SIGNALS:
    void dialogsDismissed();

private:
    void onDownloadRequested(QWebEngineDownloadRequest* download);

    BrowserHost& m_host;
    const UrlPolicy& m_policy;
    QWebEngineProfile* m_profile;
    const EngineFolders m_engineFolders;
    QList<QPointer<QWidget>> m_popups;
    bool m_dialogsEnded = false;
    SignInAttempts m_signIns;
    // Every download of the profile's life, with its window while it is open: the engine may
    // start any of them again by itself for as long as the profile lives, and one download is one
    // question. An id and a pointer each.
    QHash<quint32, QPointer<DownloadWindow>> m_offeredDownloads;
    DownloadGuard* m_downloadGuard;
    PageNotifications* m_notifications;
};
