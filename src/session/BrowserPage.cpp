#include "session/BrowserPage.h"

#include "session/Browser.h"
#include "session/BrowserHost.h"
#include "session/PopupWindow.h"
#include "session/UrlPolicy.h"

#include <QAuthenticator>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

QString randomToken()
{
    QString token;
    for (int i = 0; i < 4; ++i)
        token += QString::number(QRandomGenerator::system()->generate(), 36);
    return token;
}

} // namespace

BrowserPage::BrowserPage(Browser& browser, QObject* parent)
    : QWebEnginePage(browser.profile(), parent), m_browser(browser),
      m_token(u"\x01yf-doc-"_qs + randomToken() + u'\x01')
{
    installFrameReporter();
    // Our own panel says when a page cannot be reached; the engine's page would hide it.
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // An address of a scheme the engine cannot show (mailto:, smb:, a program's own) is handed
    // to the system only after acceptNavigationRequest, which never lets the engine do it and
    // applies the client's one rule instead; the engine refuses without a user's gesture.
    settings()->setUnknownUrlSchemePolicy(
        QWebEngineSettings::AllowUnknownUrlSchemesFromUserInteraction);
    connect(this, &QWebEnginePage::authenticationRequired, this,
            &BrowserPage::onAuthenticationRequired);
    connect(this, &QWebEnginePage::proxyAuthenticationRequired, this,
            [this](const QUrl& url, QAuthenticator* authenticator, const QString&) {
                onAuthenticationRequired(url, authenticator);
            });
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            &BrowserPage::onFeaturePermissionRequested);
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

void BrowserPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                           const QString& message, int lineNumber,
                                           const QString& sourceID)
{
    if (message.startsWith(m_token)) {
        Q_EMIT frameDocumentComplete(message.mid(m_token.size()));
        return;
    }
    QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceID);
}

void BrowserPage::onAuthenticationRequired(const QUrl&, QAuthenticator* authenticator)
{
    if (m_silent)
        *authenticator = QAuthenticator(); // a null authenticator cancels the request
}

void BrowserPage::onFeaturePermissionRequested(const QUrl& origin, Feature feature)
{
    if (m_silent)
        setFeaturePermission(origin, feature, PermissionDeniedByUser);
}

QWidget* BrowserPage::dialogParent() const
{
    QWebEngineView* view = QWebEngineView::forPage(this);
    return view ? view->window() : nullptr;
}

void BrowserPage::javaScriptAlert(const QUrl&, const QString& msg)
{
    m_browser.host().alert(dialogParent(), msg);
}

bool BrowserPage::javaScriptConfirm(const QUrl&, const QString& msg)
{
    // The leave-page question comes this way too.
    return m_browser.host().confirm(dialogParent(), msg);
}

bool BrowserPage::javaScriptPrompt(const QUrl&, const QString& msg, const QString& defaultValue,
                                   QString* result)
{
    const std::optional<QString> answer =
        m_browser.host().prompt(dialogParent(), msg, defaultValue);
    if (answer)
        *result = *answer;
    return answer.has_value();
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
    return m_browser.host().chooseFilesToOpen(dialogParent(), mode == FileSelectOpenMultiple,
                                              filters);
}

QWebEnginePage* BrowserPage::createWindow(WebWindowType)
{
    // Where the new window goes is known only at its first navigation.
    auto* page = new BrowserPage(m_browser, this);
    page->m_awaitingFirstNavigation = true;
    return page;
}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (!isMainFrame)
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    if (m_awaitingFirstNavigation) {
        m_awaitingFirstNavigation = false;
        if (UrlPolicy::isServiceAddress(url)) {
            // The service's own pages open in a window of ours that keeps the session.
            PopupWindow::adopt(m_browser, this);
            return true;
        }
        // Anything else is for the user's own programs, if for anyone.
        m_browser.host().openExternally(dialogParent(), url);
        deleteLater();
        return false;
    }
    if (type == NavigationTypeLinkClicked && !UrlPolicy::isServiceAddress(url) &&
        !(url.scheme() == u"blob" && UrlPolicy::mayShowInWindow(url, this->url()))) {
        // A link the user follows to another site opens in the user's browser, as a link to a
        // new window does; the service's redirects and forms stay in the window.
        m_browser.host().openExternally(dialogParent(), url);
        return false;
    }
    if (!UrlPolicy::mayShowInWindow(url, this->url())) {
        UrlPolicy::reportRefused(url);
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}
