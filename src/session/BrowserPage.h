#pragma once

#include <QWebEnginePage>

class Browser;

// A page of the client's browser. It reports every completed document, frames included: a
// script running in an isolated world of every frame reports its document's load through the
// console, marked with a token the page cannot know. Its dialogs, file choosers and new windows
// go through the browser's host, and where it may navigate is the URL policy's to say.
class BrowserPage : public QWebEnginePage
{
    Q_OBJECT

public:
    BrowserPage(Browser& browser, QObject* parent);

    // When silent, the engine asks the user nothing of its own (log-in prompts, permissions).
    void setSilent(bool silent) { m_silent = silent; }
    bool isSilent() const { return m_silent; }

Q_SIGNALS:
    void frameDocumentComplete(const QString& url);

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
    void onAuthenticationRequired(const QUrl& url, QAuthenticator* authenticator);
    void onFeaturePermissionRequested(const QUrl& origin, Feature feature);
    QWidget* dialogParent() const;

    Browser& m_browser;
    QString m_token;
    bool m_silent = false;
    // A page made for a new window that has not yet said where it goes.
    bool m_awaitingFirstNavigation = false;
};
