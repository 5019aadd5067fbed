#pragma once

#include <QString>

class BrowserPage;
class QDialog;
class QWidget;

// What a page asks of the user: its alert, confirm or prompt, or its leave-page question.
struct PageDialogRequest
{
    enum class Kind
    {
        Alert,
        Confirm,
        Prompt,
        LeavePage
    };

    // The page asking: the dialog shows over its window and goes with its dialogs.
    BrowserPage* page = nullptr;
    Kind kind = Kind::Alert;
    QString text;
    // The prompt's proposed answer.
    QString value;
    // From a page's second dialog on: the choice to stop its dialogs until it shows another
    // document.
    bool offerToStop = false;
};

struct PageDialogAnswer
{
    // OK (alert, confirm, prompt) or leave (leave-page question).
    bool accepted = false;
    // What the user entered in a prompt.
    QString value;
    // The user chose to stop the page's dialogs.
    bool stopDialogs = false;
};

// A dialog that a page waits for: its own alert, confirm, prompt and file chooser, and the save
// dialog and replace question of a download it started. The engine needs the answer before the
// page (or the download) goes on, so the dialog runs in an event loop of its own; it is modal to
// the page alone, as browsers make it modal to the tab: the page's view takes no input meanwhile,
// and the rest of the client (menus, close boxes, the exit question) keeps working. It is
// dismissed, as if rejected, when the page navigates or goes away, when its window closes, or when
// the program ends; the page itself is kept until the dialog's loop has returned.
namespace PageDialog {

// Shows the dialog, not modal, and waits for it. Returns its result, or QDialog::Rejected when
// it was dismissed or the page takes no more dialogs. The dialog is deleted afterwards.
int exec(BrowserPage* page, QDialog* dialog);

// The window showing the page, which its dialogs go over; none when the page has no view.
QWidget* windowOf(BrowserPage* page);

} // namespace PageDialog
