/*
 * Passes the browser's requests on to the client's own services. Page dialogs, confirmations and
 * sign-ins go straight to ClientDialogs. File choices open in the folder RecentFolder gives and
 * then update it with what was chosen. Outside addresses reach the desktop shell only through
 * UrlPolicy, and prints go to PagePrinter.
 */
#include "windows/ClientBrowserHost.h"

#include "windows/common/ClientDialogs.h"
#include "windows/common/PagePrinter.h"

PageDialogAnswer ClientBrowserHost::pageDialog(const PageDialogRequest& request)
{
    return m_dialogs.askForPage(request);
}

bool ClientBrowserHost::confirm(BrowserPage* page, const QString& text)
{
    // A confirmation is a page dialog of kind Confirm, and only whether it was accepted is
    // returned.
    PageDialogRequest request;
    request.page = page;
    request.kind = PageDialogRequest::Kind::Confirm;
    request.text = text;
    return m_dialogs.askForPage(request).accepted;
}

QStringList ClientBrowserHost::chooseFilesToOpen(BrowserPage* page, bool multiple,
                                                 const QStringList& nameFilters)
{
    const QStringList chosen =
        m_dialogs.chooseFilesToOpen(page, m_folder.folder(), multiple, nameFilters);
    // Only the first chosen file is remembered; value(0) gives an empty string when the user chose
    // nothing.
    m_folder.remember(chosen.value(0));
    return chosen;
}

QString ClientBrowserHost::chooseFileToSave(BrowserPage* page, const QString& proposedPath)
{
    // The proposed path goes through m_folder.place() before the dialog opens, and the result,
    // empty or not, is remembered.
    const QString chosen = m_dialogs.chooseFileToSave(page, m_folder.place(proposedPath));
    m_folder.remember(chosen);
    return chosen;
}

SignInAnswer ClientBrowserHost::signIn(const SignInRequest& request)
{
    return m_dialogs.signIn(request);
}

void ClientBrowserHost::openExternally(QWidget* parent, const QUrl& url)
{
    m_policy.openOutside(m_shell, parent, url);
}

void ClientBrowserHost::print(QWebEngineView* view)
{
    PagePrinter::print(view, m_dialogs);
}
