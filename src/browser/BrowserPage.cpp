#include "browser/BrowserPage.h"

#include "browser/Browser.h"
#include "browser/BrowserHost.h"
#include "browser/ErrorLine.h"
#include "browser/PopupWindow.h"
#include "browser/PrintKeepAlive.h"
#include "browser/SignIn.h"
#include "browser/UrlPolicy.h"
#include "browser/UserGestureWatch.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMimeDatabase>
#include <QNetworkProxyFactory>
#include <QRandomGenerator>
#include <QWebEngineCertificateError>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// The engine's own category for what pages write to their console: warnings and errors shown.
Q_LOGGING_CATEGORY(pageConsole, "js", QtWarningMsg)

QString randomToken()
{
    QString token;
    for (int i = 0; i < 4; ++i)
        token += QString::number(QRandomGenerator::system()->generate(), 36);
    return token;
}

// The engine asks its leave-page question as a confirm with this text of its own.
bool isLeavePageQuestion(const QString& text)
{
    return text == QCoreApplication::translate("QWebEnginePage",
                                               "Are you sure you want to leave this page? Changes "
                                               "that you made may not be saved.");
}

QString hostAndPort(const QString& host, int port)
{
    const QString shown = host.contains(u':') ? u'[' + host + u']' : host;
    return port < 0 ? shown : shown + u':' + QString::number(port);
}

// The engine names only the proxy's host; its port is the one the system's proxy settings (the
// environment's http_proxy) give for the address.
QString proxyAddress(const QUrl& url, const QString& proxyHost)
{
    for (const QNetworkProxy& proxy :
         QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url))) {
        if (proxy.type() != QNetworkProxy::NoProxy &&
            proxy.hostName().compare(proxyHost, Qt::CaseInsensitive) == 0)
            return hostAndPort(proxyHost, proxy.port());
    }
    return hostAndPort(proxyHost, -1);
}

} // namespace

BrowserPage::BrowserPage(Browser& browser, QObject* parent)
    : QWebEnginePage(browser.profile(), parent), m_browser(browser),
      m_token(u"\x01yf-doc-"_qs + randomToken() + u'\x01'),
      m_shownToken(u"\x01yf-shown-"_qs + randomToken() + u'\x01')
{
    installFrameReporter();
    installDocumentShownReporter();
    UserGestureWatch::install();
    // Our own panel says when a page cannot be reached; the engine's page would hide it.
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // New windows only from a user's click, never from a script on its own.
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    // A navigation to a scheme the engine cannot show itself (mailto:, smb:, tel:, a program's
    // own) skips the engine's usual check and reaches acceptNavigationRequest only when this
    // policy lets it through; the engine then hands the address to QDesktopServices if the
    // check accepts. Letting every such navigation through, of every frame and with or without
    // a gesture, brings each one to the client's one decision, which notes it when refused and
    // never accepts an address the engine cannot show: so the engine never opens anything on
    // the desktop, and what leaves goes through BrowserHost::openExternally alone. (With
    // DisallowUnknownUrlSchemes the engine would drop them unseen: no note, and no mailto.)
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    connect(this, &QWebEnginePage::authenticationRequired, this,
            [this](const QUrl& url, QAuthenticator* authenticator) {
                onAuthenticationRequired(url, authenticator, QString());
            });
    connect(this, &QWebEnginePage::proxyAuthenticationRequired, this,
            &BrowserPage::onAuthenticationRequired);
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            &BrowserPage::onFeaturePermissionRequested);
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::certificateError, this, &BrowserPage::onCertificateError);
    connect(this, &QWebEnginePage::loadStarted, this, &BrowserPage::onLoadStarted);
    connect(this, &QWebEnginePage::geometryChangeRequested, this,
            [this](const QRect& geometry) { m_requestedGeometry = geometry; });
    connect(&browser, &Browser::dialogsDismissed, this, &BrowserPage::dismissDialogs);
    m_leaveTimer.setSingleShot(true);
    m_leaveTimer.setInterval(LeaveAnswerTimeoutMs);
    connect(&m_leaveTimer, &QTimer::timeout, this, [this] { finishLeave(true); });
}

void BrowserPage::installFrameReporter()
{
    // Every document reports its own load, the top-level one included: the engine's
    // loadFinished comes once per stretch of loading and is lost (or carries the address of the
    // page before) when a navigation replaces a page still loading. Sub-frames report at their
    // load event, before the page's own; the page at pageshow, which follows its load event and
    // comes again when the page is shown from the back-forward cache. Only web documents report
    // as pages: the engine's own error and blocked pages are no address any service led to.
    const QString source = uR"JS(
(function () {
    var report = function () { console.log(%1 + window.location.href); };
    if (window.location.protocol === 'chrome-error:')
        return;
    if (window === window.top) {
        if (window.location.protocol !== 'http:' && window.location.protocol !== 'https:')
            return;
        window.addEventListener('pageshow', report, { capture: true });
        if (document.readyState === 'complete')
            report();
        return;
    }
    if (document.readyState === 'complete')
        report();
    else
        window.addEventListener('load', report, { once: true, capture: true });
})();
)JS"_qs.arg(u'"' + m_token + u'"');

    QWebEngineScript script;
    script.setName(u"yf-frame-reporter"_qs);
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(source);
    scripts().insert(script);
}

void BrowserPage::installDocumentShownReporter()
{
    // The page's frame has a new document as soon as it exists: a navigation that starts and
    // never loads one (an answer without content, a download, one stopped) leaves the document
    // shown, and with it its dialogs' count.
    QWebEngineScript script;
    script.setName(u"yf-document-shown"_qs);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(u"console.log(\"%1\");"_qs.arg(m_shownToken));
    scripts().insert(script);
}

void BrowserPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                           const QString& message, int lineNumber,
                                           const QString& sourceID)
{
    if (message.startsWith(m_token)) {
        const QString address = message.mid(m_token.size());
        // A refusal for want of a sign-in is no page that the service led to.
        if (m_signInRefusedUrl.isValid() && url() == m_signInRefusedUrl &&
            address == m_signInRefusedUrl.toString())
            return;
        Q_EMIT frameDocumentComplete(address);
        return;
    }
    if (message == m_shownToken) {
        onDocumentShown();
        return;
    }
    // Page text: escaped, so that a page cannot write lines of its own (see ErrorLine).
    const QString line =
        u"%1 (%2:%3)"_qs.arg(ErrorLine::escaped(message), ErrorLine::escaped(sourceID))
            .arg(lineNumber);
    switch (level) {
    case InfoMessageLevel:
        qCInfo(pageConsole).noquote() << line;
        break;
    case WarningMessageLevel:
        qCWarning(pageConsole).noquote() << line;
        break;
    case ErrorMessageLevel:
        qCCritical(pageConsole).noquote() << line;
        break;
    }
}

void BrowserPage::onAuthenticationRequired(const QUrl& url, QAuthenticator* authenticator,
                                           const QString& proxyHost)
{
    SignInRequest request;
    request.page = this;
    request.proxy = !proxyHost.isEmpty();
    request.realm = authenticator->realm();
    const int defaultPort = url.scheme() == u"https" ? 443 : 80;
    if (request.proxy) {
        request.host = proxyAddress(url, proxyHost);
    } else {
        const int port = url.port(defaultPort);
        request.host = hostAndPort(url.host(), port == defaultPort ? -1 : port);
        request.unencrypted = url.scheme() != u"https";
    }
    const SignInAttempts::Key key{
        request.proxy,
        request.proxy ? request.host
                      : url.scheme() + u"://" + hostAndPort(url.host(), url.port(defaultPort)),
        request.realm};
    // The engine sends what was given for a server and realm again by itself: asked again, the
    // server refused it.
    SignInAttempts& attempts = m_browser.signIns();
    request.refused = attempts.wasGiven(key);
    attempts.forget(key);
    // A page that keeps asking, from one load to the next, can be stopped.
    request.offerToStop = m_signInsAsked[key]++ > 0;

    // A null authenticator cancels: the page shows the server's refusal, or the window says that
    // the proxy wants a sign-in.
    *authenticator = QAuthenticator();
    m_signInRefusedUrl = url;
    if (m_signInsStopped.contains(key) || !PageDialog::windowOf(this))
        return;
    const SignInAnswer answer = m_browser.host().signIn(request);
    if (answer.stopAsking)
        m_signInsStopped.insert(key);
    if (!answer.accepted)
        return;
    m_signInRefusedUrl.clear();
    authenticator->setUser(answer.user);
    authenticator->setPassword(answer.password);
    attempts.given(key);
}

void BrowserPage::onFeaturePermissionRequested(const QUrl& origin, Feature feature)
{
    // The service's own pages may show notifications (see PageNotifications). The origin is the
    // one of the frame that asks, so a frame of another site within a page of the service is
    // refused. The engine keeps the answer for the origin as long as the profile, whichever page
    // asks next: refusing the service's origin in one page would refuse it in all.
    if (feature == Notifications && m_browser.urlPolicy().isServiceAddress(origin)) {
        setFeaturePermission(origin, feature, PermissionGrantedByUser);
        return;
    }
    // Nothing of the service needs the others; no page gets to ask the user.
    setFeaturePermission(origin, feature, PermissionDeniedByUser);
}

void BrowserPage::onCertificateError(const QWebEngineCertificateError& error)
{
    QWebEngineCertificateError refused = error;
    refused.rejectCertificate();
    Q_EMIT certificateProblem(error.url(), error.description());
}

void BrowserPage::onLoadStarted()
{
    // A page's dialogs belong to the document that asked.
    dismissDialogs();
    m_signInRefusedUrl.clear();
}

void BrowserPage::onDocumentShown()
{
    // The dialogs are counted, and stopped, for the document that asked until another one is
    // shown: not when a navigation merely starts, which a page can do at will.
    m_dialogsShown = 0;
    m_dialogsStopped = false;
}

void BrowserPage::dismissDialogs()
{
    Q_EMIT dialogsDismissed();
}

bool BrowserPage::beginDialog()
{
    if (m_browser.dialogsEnded())
        return false;
    ++m_dialogDepth;
    return true;
}

void BrowserPage::endDialog()
{
    // A print under way keeps the page until the engine is done with it.
    if (--m_dialogDepth == 0 && m_deleteAfterDialog &&
        !PrintKeepAlive::leaveBehind(this, &m_browser))
        deleteLater();
}

void BrowserPage::deleteAfterDialog()
{
    m_deleteAfterDialog = true;
    // The browser keeps it meanwhile, so that it goes before the profile at the latest.
    setParent(&m_browser);
    dismissDialogs();
}

void BrowserPage::askToLeave(std::function<void(bool)> answered)
{
    // One question at a time; a page held by a dialog of its own, or whose dialogs the user
    // stopped, has nothing more to ask.
    if (m_leaveAnswer || isShowingDialog() || m_dialogsStopped) {
        answered(true);
        return;
    }
    m_leaveAnswer = std::move(answered);
    m_leaveTimer.start();
    // Asks the leave-page question when the page has one; the engine then reports a close
    // request, or nothing when the user chose to stay.
    m_leaveConnection =
        connect(this, &QWebEnginePage::windowCloseRequested, this, [this] { finishLeave(true); });
    triggerAction(RequestClose);
}

void BrowserPage::finishLeave(bool leave)
{
    m_leaveTimer.stop();
    disconnect(m_leaveConnection);
    if (auto answered = std::exchange(m_leaveAnswer, {}))
        answered(leave);
}

PageDialogAnswer BrowserPage::ask(PageDialogRequest::Kind kind, const QString& text,
                                  const QString& value)
{
    PageDialogRequest request;
    request.page = this;
    request.kind = kind;
    request.text = text;
    request.value = value;
    request.offerToStop = kind != PageDialogRequest::Kind::LeavePage && m_dialogsShown > 0;
    ++m_dialogsShown;
    const PageDialogAnswer answer = m_browser.host().pageDialog(request);
    if (answer.stopDialogs)
        m_dialogsStopped = true;
    return answer;
}

void BrowserPage::javaScriptAlert(const QUrl&, const QString& msg)
{
    if (!m_dialogsStopped)
        ask(PageDialogRequest::Kind::Alert, msg);
}

bool BrowserPage::javaScriptConfirm(const QUrl&, const QString& msg)
{
    // The leave-page question comes this way too. A page whose dialogs are stopped, or which is
    // left at exit, cannot keep the user.
    if (isLeavePageQuestion(msg)) {
        if (m_dialogsStopped || m_browser.dialogsEnded())
            return true;
        m_leaveTimer.stop();
        const bool leave = ask(PageDialogRequest::Kind::LeavePage, msg).accepted;
        if (!leave)
            finishLeave(false);
        return leave;
    }
    return !m_dialogsStopped && ask(PageDialogRequest::Kind::Confirm, msg).accepted;
}

bool BrowserPage::javaScriptPrompt(const QUrl&, const QString& msg, const QString& defaultValue,
                                   QString* result)
{
    if (m_dialogsStopped)
        return false;
    const PageDialogAnswer answer = ask(PageDialogRequest::Kind::Prompt, msg, defaultValue);
    if (answer.accepted)
        *result = answer.value;
    return answer.accepted;
}

QStringList BrowserPage::chooseFiles(FileSelectionMode mode, const QStringList&,
                                     const QStringList& acceptedMimeTypes)
{
    // The page's accept list holds extensions (".csv") and media types ("text/csv", "image/*").
    const QMimeDatabase mimes;
    QStringList patterns;
    for (const QString& accepted : acceptedMimeTypes) {
        if (accepted.startsWith(u'.')) {
            patterns << u'*' + accepted;
        } else if (accepted.endsWith(u"/*")) {
            const QString group = accepted.chopped(1);
            for (const QMimeType& type : mimes.allMimeTypes()) {
                if (type.name().startsWith(group))
                    patterns << type.globPatterns();
            }
        } else {
            patterns << mimes.mimeTypeForName(accepted).globPatterns();
        }
    }
    patterns.removeDuplicates();
    QStringList filters;
    if (!patterns.isEmpty())
        filters << u"支持的文件 (%1)"_qs.arg(patterns.join(u' '));
    filters << u"所有文件 (*)"_qs;
    return m_browser.host().chooseFilesToOpen(this, mode == FileSelectOpenMultiple, filters);
}

QWebEnginePage* BrowserPage::createWindow(WebWindowType)
{
    // The engine makes new windows only on a user's gesture, which the window uses up.
    m_userGesture = QDeadlineTimer();
    // Where the new window goes is known only at its first navigation.
    auto* page = new BrowserPage(m_browser, this);
    page->m_awaitingFirstNavigation = true;
    return page;
}

void BrowserPage::noteUserGesture()
{
    static quint64 gesturesOfAllPages = 0;
    m_userGesture = QDeadlineTimer(UserGestureLifespanMs);
    ++m_userGestureCount;
    m_lastUserGestureOrder = ++gesturesOfAllPages;
    Q_EMIT userGesture();
}

bool BrowserPage::takeUserGesture()
{
    const bool given = !m_userGesture.hasExpired();
    m_userGesture = QDeadlineTimer();
    return given;
}

bool BrowserPage::staysInWindow(const QUrl& url, NavigationType type, bool isMainFrame) const
{
    if (!UrlPolicy::mayShowInWindow(url, this->url()))
        return false;
    // A link the user follows to another site opens in the user's browser, as a link to a new
    // window does; the service's redirects and forms stay in the window, and so does what a
    // frame within the page shows.
    return !isMainFrame || type != NavigationTypeLinkClicked ||
           m_browser.urlPolicy().isServiceAddress(url) || url.scheme() == u"blob";
}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // The one decision for every navigation of every frame, whatever started it: a click, a
    // script, a timer, a redirect, a meta refresh, a frame's target or source (see the
    // constructor for those of schemes the engine cannot show).
    if (isMainFrame && m_awaitingFirstNavigation) {
        m_awaitingFirstNavigation = false;
        if (m_browser.urlPolicy().isServiceAddress(url)) {
            // The service's own pages open in a window of ours that keeps the session.
            PopupWindow::adopt(m_browser, this);
            return true;
        }
        // Anything else is for the user's own programs, if for anyone; the window came from a
        // user's gesture.
        m_browser.host().openExternally(PageDialog::windowOf(this), url);
        deleteLater();
        return false;
    }
    if (staysInWindow(url, type, isMainFrame)) {
        // A new document: the gesture that led to it is spent.
        if (isMainFrame)
            m_userGesture = QDeadlineTimer();
        return true;
    }
    // What leaves the client goes only where the user asked, and then by the client's rule.
    if (takeUserGesture())
        m_browser.host().openExternally(PageDialog::windowOf(this), url);
    else
        UrlPolicy::reportRefused(url);
    return false;
}
