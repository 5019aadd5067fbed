#pragma once

#include "browser/PageDialog.h"

#include <QMessageBox>
#include <functional>

// The client's message boxes on the screen (see ClientDialogs), titled with the application
// title, without an icon and wide enough for their title.
class MessageBox
{
public:
    // OK and Cancel, OK the default, modal over the parent; returns at once and answers later,
    // true when the user chose OK. A box that goes with its parent counts as Cancel.
    static void askOkCancel(QWidget* parent, const QString& text,
                            std::function<void(bool ok)> answered);
    // OK only; returns at once.
    static void tell(QWidget* parent, const QString& text);
    // A page's alert, confirm, prompt or leave-page question, or a question about a download
    // the page started, over the page's window and modal to the page alone (see PageDialog).
    static PageDialogAnswer askForPage(const PageDialogRequest& request);

    // The text of the choice that stops a page's dialogs.
    static QString stopDialogsText();

private:
    static QMessageBox* create(QWidget* parent, const QString& text,
                               QMessageBox::StandardButtons buttons,
                               QMessageBox::StandardButton defaultButton);
};
