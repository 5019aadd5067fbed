#pragma once

#include "browser/BrowserHost.h"

namespace platform {
class Shell;
}

// The browser's dialogs as the client's own: titled with the application title, in Chinese,
// through the hooks tests answer.
class ClientBrowserHost final : public BrowserHost
{
public:
    explicit ClientBrowserHost(platform::Shell& shell) : m_shell(shell) {}

    PageDialogAnswer pageDialog(const PageDialogRequest& request) override;
    bool confirm(BrowserPage* page, const QString& text) override;
    QStringList chooseFilesToOpen(BrowserPage* page, bool multiple,
                                  const QStringList& nameFilters) override;
    QString chooseFileToSave(BrowserPage* page, const QString& proposedPath) override;
    void openExternally(QWidget* parent, const QUrl& url) override;
    void print(QWebEngineView* view) override;

private:
    platform::Shell& m_shell;
};
