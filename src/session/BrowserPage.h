#pragma once

#include <QWebEnginePage>

// A page that reports every completed document, frames included. The engine itself only tells
// when the top-level page has finished, so a script running in an isolated world of every frame
// reports its frame's load through the console, marked with a token the page cannot know.
class BrowserPage : public QWebEnginePage
{
    Q_OBJECT

public:
    BrowserPage(QWebEngineProfile* profile, QObject* parent);

    // When silent, the engine asks the user nothing of its own (log-in prompts, permissions).
    void setSilent(bool silent) { m_silent = silent; }
    bool isSilent() const { return m_silent; }

Q_SIGNALS:
    void frameDocumentComplete(const QString& url);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int lineNumber, const QString& sourceID) override;

private:
    void installFrameReporter();
    void onAuthenticationRequired(const QUrl& url, QAuthenticator* authenticator);
    void onFeaturePermissionRequested(const QUrl& origin, Feature feature);

    QString m_token;
    bool m_silent = false;
};
