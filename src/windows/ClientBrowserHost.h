#pragma once

#include "browser/BrowserHost.h"
#include "browser/UrlPolicy.h"
#include "windows/common/RecentFolder.h"

class ClientDialogs;
namespace platform {
class Shell;
}

// The browser's questions as the client's own dialogs (see ClientDialogs), its addresses for
// outside handed to the desktop by the service's rule, and its prints.
class ClientBrowserHost final : public BrowserHost
{
public:
    ClientBrowserHost(platform::Shell& shell, ClientDialogs& dialogs, const UrlPolicy& policy)
        : m_shell(shell), m_dialogs(dialogs), m_policy(policy)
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
    ClientDialogs& m_dialogs;
    const UrlPolicy& m_policy;
    RecentFolder m_folder;
};
