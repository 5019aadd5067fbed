#pragma once

#include "browser/PageDialog.h"
#include "browser/SignIn.h"

#include <QString>
#include <QStringList>
#include <QUrl>

class BrowserPage;
class QWidget;
class QWebEngineView;

// What the embedded browser needs of the desktop around it: the dialogs it shows for the pages,
// the user's other programs, printing. The client's windows provide it; tests answer it.
class BrowserHost
{
public:
    virtual ~BrowserHost() = default;

    // A page's alert, confirm and prompt, and its leave-page question (see PageDialog).
    virtual PageDialogAnswer pageDialog(const PageDialogRequest& request) = 0;
    // The browser's own questions and file dialogs for a page: over the page's window, modal to
    // the page alone and dismissed with its dialogs (see PageDialog), a dismissed one counting
    // as cancelled.

    // A question with OK and Cancel; true for OK.
    virtual bool confirm(BrowserPage* page, const QString& text) = 0;
    // Files to upload; nameFilters as for a file dialog. Empty when the user chose none.
    virtual QStringList chooseFilesToOpen(BrowserPage* page, bool multiple,
                                          const QStringList& nameFilters) = 0;
    // Where to save a download the page started; empty when the user cancelled.
    virtual QString chooseFileToSave(BrowserPage* page, const QString& proposedPath) = 0;
    // A user name and password for a server or proxy that wants them before it answers the page.
    virtual SignInAnswer signIn(const SignInRequest& request) = 0;

    // An address a page wants opened outside the client (a new window or a clicked link to
    // another site). The host hands it to the desktop only where UrlPolicy allows.
    virtual void openExternally(QWidget* parent, const QUrl& url) = 0;

    // Shows the print dialog with a preview of the view's page and prints it.
    virtual void print(QWebEngineView* view) = 0;
};
