/*
 * Puts the on-screen dialogs behind the ClientDialogs interface. Each override forwards its
 * arguments to the static helper for its kind of dialog: message boxes, file dialogs, sign-in or
 * the print preview. instance() gives one shared object for the whole process.
 */
#include "windows/common/ShownDialogs.h"

#include "windows/common/FileDialog.h"
#include "windows/common/MessageBox.h"
#include "windows/common/PrintDialog.h"
#include "windows/common/SignInDialog.h"

void ShownDialogs::askOkCancel(QWidget* parent, const QString& text,
                               std::function<void(bool ok)> answered)
{
    // The callback is moved on, not copied.
    MessageBox::askOkCancel(parent, text, std::move(answered));
}

void ShownDialogs::tell(QWidget* parent, const QString& text)
{
    MessageBox::tell(parent, text);
}

PageDialogAnswer ShownDialogs::askForPage(const PageDialogRequest& request)
{
    return MessageBox::askForPage(request);
}

QString ShownDialogs::chooseFileToSave(BrowserPage* page, const QString& proposedPath)
{
    return FileDialog::getSaveFileName(page, proposedPath);
}

QStringList ShownDialogs::chooseFilesToOpen(BrowserPage* page, const QString& folder, bool multiple,
                                            const QStringList& nameFilters)
{
    return FileDialog::getOpenFileNames(page, folder, multiple, nameFilters);
}

SignInAnswer ShownDialogs::signIn(const SignInRequest& request)
{
    return SignInDialog::ask(request);
}

QDialog* ShownDialogs::openPrintPreview(QWidget* parent, const std::shared_ptr<QPrinter>& printer,
                                        const Paint& paint, const Done& done)
{
    return PrintDialog::open(parent, printer, paint, done);
}

ShownDialogs& ShownDialogs::instance()
{
    // Built on first call and kept until the process exits; every caller gets this same object.
    static ShownDialogs dialogs;
    return dialogs;
}
