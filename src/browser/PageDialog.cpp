/*
 * Runs a page's dialog in a nested event loop that ends when the dialog finishes, when it is
 * destroyed or when the page dismisses its dialogs, with the view disabled meanwhile. Each
 * successful beginDialog is matched by endDialog once the loop returns.
 */
#include "browser/PageDialog.h"

#include "browser/BrowserPage.h"

#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QWebEngineView>

int PageDialog::exec(BrowserPage* page, QDialog* dialog)
{
    QPointer<QDialog> guard(dialog);
    if (!page || !page->beginDialog()) {
        delete dialog;
        return QDialog::Rejected;
    }
    QPointer<QWidget> view = QWebEngineView::forPage(page);
    if (view)
        view->setEnabled(false);

    bool answered = false;
    QEventLoop loop;
    QObject::connect(dialog, &QDialog::finished, &loop, [&] {
        answered = true;
        loop.quit();
    });
    // The dialog goes with its window.
    QObject::connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    QObject::connect(page, &BrowserPage::dialogsDismissed, &loop, &QEventLoop::quit);
    dialog->setWindowModality(Qt::NonModal);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    // Returns at once when the program is ending.
    loop.exec();

    // Only a dialog that finished and still exists gives its result; a destroyed dialog or a
    // dismissal gives Rejected.
    const int result = answered && guard ? guard->result() : int(QDialog::Rejected);
    if (guard) {
        guard->hide();
        guard->deleteLater();
    }
    if (view)
        view->setEnabled(true);
    page->endDialog();
    return result;
}

QWidget* PageDialog::windowOf(BrowserPage* page)
{
    QWebEngineView* view = page ? QWebEngineView::forPage(page) : nullptr;
    return view ? view->window() : nullptr;
}
