#include "session/BrowserPage.h"

#include <QAuthenticator>
#include <QRandomGenerator>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

QString randomToken()
{
    QString token;
    for (int i = 0; i < 4; ++i)
        token += QString::number(QRandomGenerator::system()->generate(), 36);
    return token;
}

} // namespace

BrowserPage::BrowserPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent), m_token(u"\x01yf-doc-"_qs + randomToken() + u'\x01')
{
    installFrameReporter();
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
    // The top-level document is reported through loadFinished, after its frames, so this
    // script only speaks for sub-frames.
    const QString source = uR"JS(
(function () {
    if (window === window.top)
        return;
    var report = function () { console.log(%1 + window.location.href); };
    if (document.readyState === 'complete')
        report();
    else
        window.addEventListener('load', report, { once: true });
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
