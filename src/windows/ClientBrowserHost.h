#pragma once

#include "browser/BrowserHost.h"
#include "browser/UrlPolicy.h"

namespace platform {
class Shell;
}

// The browser's dialogs as the client's own: titled with the application title, in Chinese,
// through the hooks tests answer.
class ClientBrowserHost final : public BrowserHost
{
public:
    ClientBrowserHost(platform::Shell& shell, const UrlPolicy& policy)
        : m_shell(shell), m_policy(policy)
    {
    }

    PageDialogAnswer pageDialog(const PageDialogRequest& request) override;
    bool confirm(BrowserPage* page, const QString& text) override;
    QStringList chooseFilesToOpen(BrowserPage* page, bool multiple,
                                  const QStringList& nameFilters) override;
    QString chooseFileToSave(BrowserPage* page, const QString& proposedPath) override;
    SignInAnswer signIn(const SignInRequest& request) override;
    void openExternally(QWidget* parent, const QUrl& url) override;
    void print(QWebEngineView* view) override;

private:
    platform::Shell& m_shell;
    const UrlPolicy m_policy;
};
