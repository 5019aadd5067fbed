#include "windows/ClientBrowserHost.h"

#include "platform/Shell.h"
#include "windows/common/FileDialog.h"
#include "windows/common/MessageBox.h"
#include "windows/common/PagePrinter.h"

void ClientBrowserHost::alert(QWidget* parent, const QString& text)
{
    MessageBox::tell(parent, text);
}

bool ClientBrowserHost::confirm(QWidget* parent, const QString& text)
{
    return MessageBox::askOkCancel(parent, text);
}

std::optional<QString> ClientBrowserHost::prompt(QWidget* parent, const QString& text,
                                                 const QString& value)
{
    return MessageBox::prompt(parent, text, value);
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
    m_shell.OpenDocument(parent, url.toString(QUrl::FullyEncoded));
}

void ClientBrowserHost::print(QWebEngineView* view)
{
    PagePrinter::print(view);
}
