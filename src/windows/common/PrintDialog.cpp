#include "windows/common/PrintDialog.h"

#include <QGraphicsView>
#include <QPrintPreviewDialog>
#include <QPrinter>

QDialog* PrintDialog::open(QWidget* parent, const std::shared_ptr<QPrinter>& printer,
                           const ClientDialogs::Paint& paint, const ClientDialogs::Done& done)
{
    auto* dialog = new QPrintPreviewDialog(printer.get(), parent);
    // The preview and the dialogs it opens (the printer's, the page setup) use the printer until
    // the last of them is gone: the connection, and the printer with it, goes after them.
    QObject::connect(dialog, &QObject::destroyed, [printer] {});
    dialog->setObjectName(u"PrintPreview"_qs);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, paint);
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [done](int result) { done(result == QDialog::Accepted); });
    // Not modal: the caller keeps its page from input meanwhile, and nothing else.
    dialog->setWindowModality(Qt::NonModal);
    dialog->show();
    // The preview is what the user asked for: it takes the keyboard, as a modal one would, on
    // its pages (Qt gives none of its parts the focus): the arrow keys scroll them, Esc closes.
    dialog->raise();
    dialog->activateWindow();
    if (auto* pages = dialog->findChild<QGraphicsView*>())
        pages->setFocus(Qt::ActiveWindowFocusReason);
    return dialog;
}
