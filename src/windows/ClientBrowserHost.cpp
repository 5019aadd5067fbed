#include "windows/ClientBrowserHost.h"

#include "session/UrlPolicy.h"
#include "windows/common/FileDialog.h"
#include "windows/common/MessageBox.h"
#include "windows/common/PrintDialog.h"

#include <QEventLoop>
#include <QPointer>
#include <QPrinter>
#include <QWebEngineView>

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
    QPointer<QWebEngineView> guard(view);
    QPrinter printer(QPrinter::HighResolution);
    PrintDialog::run(view->window(), printer, [guard](QPrinter* target) {
        if (!guard)
            return;
        // The engine prints asynchronously; the preview wants the pages now.
        QEventLoop loop;
        QObject::connect(guard, &QWebEngineView::printFinished, &loop, &QEventLoop::quit);
        guard->print(target);
        loop.exec();
    });
}
