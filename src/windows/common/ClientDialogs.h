#pragma once

#include "browser/PageDialog.h"
#include "browser/SignIn.h"

#include <QStringList>
#include <functional>
#include <memory>

class BrowserPage;
class QDialog;
class QPrinter;
class QWidget;

// Every dialog the client shows: its own message boxes, the pages' dialogs, the file dialogs, the
// sign-in and the print preview. The windows ask through this; the dialogs on the screen are
// ShownDialogs, and a test puts dialogs of its own in their place through ClientPlatform. A
// question for a page is shown over the page's window and modal to the page alone, and goes with
// the page's dialogs (see PageDialog): one dismissed so counts as cancelled.
class ClientDialogs
{
public:
    using Paint = std::function<void(QPrinter* printer)>;
    using Done = std::function<void(bool printed)>;

    virtual ~ClientDialogs() = default;

    // OK and Cancel, OK the default, modal over the parent; returns at once and answers later,
    // true when the user chose OK. A box that goes with its parent counts as Cancel.
    virtual void askOkCancel(QWidget* parent, const QString& text,
                             std::function<void(bool ok)> answered) = 0;
    // OK only; returns at once.
    virtual void tell(QWidget* parent, const QString& text) = 0;
    // A page's alert, confirm, prompt or leave-page question, or the browser's own question about
    // something the page started.
    virtual PageDialogAnswer askForPage(const PageDialogRequest& request) = 0;
    // Where to save, proposedPath the whole path proposed; empty when the user cancelled. Does not
    // itself ask before replacing a file.
    virtual QString chooseFileToSave(BrowserPage* page, const QString& proposedPath) = 0;
    // Files to open, starting in folder; empty when the user chose none.
    virtual QStringList chooseFilesToOpen(BrowserPage* page, const QString& folder, bool multiple,
                                          const QStringList& nameFilters) = 0;
    // The user name and password a server or proxy wants before it answers a page.
    virtual SignInAnswer signIn(const SignInRequest& request) = 0;
    // The print dialog with its preview over parent, not modal; returns it at once, or nothing
    // when it was answered at once. paint draws the pages (for the preview, as often as it asks,
    // and for the print); done tells, once the dialog has closed, whether the user printed; the
    // dialog keeps the printer to its own end.
    virtual QDialog* openPrintPreview(QWidget* parent, const std::shared_ptr<QPrinter>& printer,
                                      const Paint& paint, const Done& done) = 0;
};
