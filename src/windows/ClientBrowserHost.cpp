#include "windows/ClientBrowserHost.h"

#include "windows/common/FileDialog.h"
#include "windows/common/MessageBox.h"
#include "windows/common/PagePrinter.h"
#include "windows/common/SignInDialog.h"

PageDialogAnswer ClientBrowserHost::pageDialog(const PageDialogRequest& request)
{
    return MessageBox::askForPage(request);
}

bool ClientBrowserHost::confirm(BrowserPage* page, const QString& text)
{
    PageDialogRequest request;
    request.page = page;
    request.kind = PageDialogRequest::Kind::Confirm;
    request.text = text;
    return MessageBox::askForPage(request).accepted;
}

QStringList ClientBrowserHost::chooseFilesToOpen(BrowserPage* page, bool multiple,
                                                 const QStringList& nameFilters)
{
    return FileDialog::getOpenFileNames(page, multiple, nameFilters);
}

QString ClientBrowserHost::chooseFileToSave(BrowserPage* page, const QString& proposedPath)
{
    return FileDialog::getSaveFileName(page, proposedPath);
}

SignInAnswer ClientBrowserHost::signIn(const SignInRequest& request)
{
    return SignInDialog::ask(request);
}

void ClientBrowserHost::openExternally(QWidget* parent, const QUrl& url)
{
    m_policy.openOutside(m_shell, parent, url);
}

void ClientBrowserHost::print(QWebEngineView* view)
{
    PagePrinter::print(view);
}
