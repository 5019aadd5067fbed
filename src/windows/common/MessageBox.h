#pragma once

#include "browser/PageDialog.h"

#include <QMessageBox>
#include <functional>
#include <optional>

// The one place that shows the client's message boxes, titled with the application title,
// without an icon and wide enough for their title. Tests put a hook in place to read and answer
// them without a person.
class MessageBox
{
public:
    using Hook = std::function<QMessageBox::StandardButton(
        const QString& title, const QString& text, QMessageBox::StandardButtons buttons)>;
    using PromptHook =
        std::function<std::optional<QString>(const QString& text, const QString& value)>;

    // OK and Cancel, OK the default, modal over the parent; returns at once and answers later,
    // true when the user chose OK. A box that goes with its parent counts as Cancel.
    static void askOkCancel(QWidget* parent, const QString& text,
                            std::function<void(bool ok)> answered);
    // OK only; returns at once.
    static void tell(QWidget* parent, const QString& text);
    // A page's alert, confirm, prompt or leave-page question, or a question about a download
    // the page started, over the page's window and modal to the page alone (see PageDialog).
    static PageDialogAnswer askForPage(const PageDialogRequest& request);

    static void setHook(Hook hook);
    static void setPromptHook(PromptHook hook);

    // The text of the choice that stops a page's dialogs.
    static QString stopDialogsText();

private:
    static QMessageBox* create(QWidget* parent, const QString& text,
                               QMessageBox::StandardButtons buttons,
                               QMessageBox::StandardButton defaultButton);
};
