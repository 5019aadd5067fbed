#pragma once

#include "browser/PageDialog.h"
#include "browser/SignInAttempts.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QRect>
#include <QSet>
#include <QTimer>
#include <QWebEnginePage>
#include <functional>

class Browser;
class QWebEngineCertificateError;

// A page of the client's browser. It reports every completed document, frames included: a
// script running in an isolated world of every frame reports its document's load through the
// console, marked with a token the page cannot know. Its dialogs, file choosers and new windows
// go through the browser's host, and where it may navigate is the URL policy's to say. A page
// asks for nothing beyond that: permissions (camera, microphone, location, screen capture, and
// notifications to any origin but the service's) are refused, windows open only on a user's
// gesture, and a certificate error is never accepted.
class BrowserPage : public QWebEnginePage
{
    Q_OBJECT

public:
    BrowserPage(Browser& browser, QObject* parent);

    // Asks the page's leave-page question, if it has one, and answers whether the user leaves.
    // A page that does not answer in time, or is held by a dialog of its own, is left.
    void askToLeave(std::function<void(bool leave)> answered);
    static constexpr int LeaveAnswerTimeoutMs = 5000;

    // Dismisses the dialogs the page has open (see PageDialog).
    void dismissDialogs();
    // Around each dialog the page waits for; false when the page takes no more dialogs.
    [[nodiscard]] bool beginDialog();
    void endDialog();
    bool isShowingDialog() const { return m_dialogDepth > 0; }
    // The page's view goes: the page is deleted once its open dialog has returned.
    void deleteAfterDialog();

    // The user pressed a mouse button or a key on the page's view (see UserGestureWatch).
    void noteUserGesture();
    // How many times the user has given the page a gesture so far.
    quint64 userGestureCount() const { return m_userGestureCount; }
    // When the user last gave the page a gesture, in the order of all pages' gestures: a page
    // with a larger number had it later; 0 when it never had one.
    quint64 lastUserGestureOrder() const { return m_lastUserGestureOrder; }
    // As long as the engine's own "transient activation" of a page after a user's input.
    static constexpr int UserGestureLifespanMs = 5000;

    // The window geometry the page last asked for (window.open's features, resizeTo).
    QRect requestedGeometry() const { return m_requestedGeometry; }

Q_SIGNALS:
    void frameDocumentComplete(const QString& url);
    void dialogsDismissed();
    // The page could not be shown because its certificate was not valid.
    void certificateProblem(const QUrl& url, const QString& description);
    // The user pressed a mouse button or a key on the page's view.
    void userGesture();

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int lineNumber, const QString& sourceID) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
                          const QString& defaultValue, QString* result) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                            const QStringList& acceptedMimeTypes) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    void installFrameReporter();
    void installDocumentShownReporter();
    // A server (proxyHost empty) or proxy wants a user name and password for the request.
    void onAuthenticationRequired(const QUrl& url, QAuthenticator* authenticator,
                                  const QString& proxyHost);
    void onFeaturePermissionRequested(const QUrl& origin, Feature feature);
    void onCertificateError(const QWebEngineCertificateError& error);
    void onLoadStarted();
    void onDocumentShown();
    PageDialogAnswer ask(PageDialogRequest::Kind kind, const QString& text,
                         const QString& value = {});
    void finishLeave(bool leave);
    bool staysInWindow(const QUrl& url, NavigationType type, bool isMainFrame) const;
    bool takeUserGesture();

    Browser& m_browser;
    QString m_token;
    QString m_shownToken;
    // A page made for a new window that has not yet said where it goes.
    bool m_awaitingFirstNavigation = false;
    // Dialogs since the page's frame last showed a new document, and whether the user stopped
    // them.
    int m_dialogsShown = 0;
    bool m_dialogsStopped = false;
    int m_dialogDepth = 0;
    bool m_deleteAfterDialog = false;
    std::function<void(bool)> m_leaveAnswer;
    QMetaObject::Connection m_leaveConnection;
    QTimer m_leaveTimer;
    QRect m_requestedGeometry;
    // Until when the user's last input may start a navigation that leaves the client; expired
    // until the first input and once used.
    QDeadlineTimer m_userGesture;
    quint64 m_userGestureCount = 0;
    quint64 m_lastUserGestureOrder = 0;
    // Sign-in questions this page has asked, and those the user stopped, by server and realm.
    QHash<SignInAttempts::Key, int> m_signInsAsked;
    QSet<SignInAttempts::Key> m_signInsStopped;
    // The address whose sign-in was not given since the last load started: the document shown
    // there is the refusal of a server or proxy.
    QUrl m_signInRefusedUrl;
};
