#include "windows/ClientBrowserHost.h"

#include "session/UrlPolicy.h"
#include "windows/common/FileDialog.h"
#include "windows/common/MessageBox.h"
#include "windows/common/PagePrinter.h"

PageDialogAnswer ClientBrowserHost::pageDialog(const PageDialogRequest& request)
{
    return MessageBox::askForPage(request);
}

bool ClientBrowserHost::confirm(QWidget* parent, const QString& text)
{
    return MessageBox::askOkCancel(parent, text);
}

QStringList ClientBrowserHost::chooseFilesToOpen(QWidget* parent, bool multiple,
                                                 const QStringList& nameFilters)
{
    return FileDialog::getOpenFileNames(parent, multiple, nameFilters);
}

QString ClientBrowserHost::chooseFileToSave(QWidget* parent, const QString& proposedPath)
{
    return FileDialog::getSaveFileName(parent, proposedPath);
}

void ClientBrowserHost::openExternally(QWidget* parent, const QUrl& url)
{
    UrlPolicy::openOutside(m_shell, parent, url);
}

void ClientBrowserHost::print(QWebEngineView* view)
{
    PagePrinter::print(view);
}
