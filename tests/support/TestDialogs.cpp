/*
 * Routes each client dialog to the test's function for that kind or, when that function is empty,
 * to the dialogs ShownDialogs shows on screen. Message boxes and the pages' alerts and confirms
 * share boxes, prompts use prompts, and sign-in always goes to the shown dialog. reset empties
 * every function, so later tests see real dialogs again.
 */
#include "TestDialogs.h"

#include "windows/common/Product.h"
#include "windows/common/ShownDialogs.h"

namespace {

ClientDialogs& shown()
{
    return ShownDialogs::instance();
}

} // namespace

void TestDialogs::reset()
{
    boxes = {};
    prompts = {};
    save = {};
    open = {};
    print = {};
}

void TestDialogs::askOkCancel(QWidget* parent, const QString& text,
                              std::function<void(bool ok)> answered)
{
    if (!boxes)
        return shown().askOkCancel(parent, text, std::move(answered));
    // The caller's callback runs at once, with true only when the test's function returns Ok.
    answered(boxes(Product::applicationTitle(), text, QMessageBox::Ok | QMessageBox::Cancel) ==
             QMessageBox::Ok);
}

void TestDialogs::tell(QWidget* parent, const QString& text)
{
    if (!boxes)
        return shown().tell(parent, text);
    boxes(Product::applicationTitle(), text, QMessageBox::Ok);
}

PageDialogAnswer TestDialogs::askForPage(const PageDialogRequest& request)
{
    PageDialogAnswer answer;
    if (request.kind == PageDialogRequest::Kind::Prompt) {
        if (!prompts)
            return shown().askForPage(request);
        // An empty optional means Cancel: accepted is false and the value is empty.
        const std::optional<QString> value = prompts(request.text, request.value);
        answer.accepted = value.has_value();
        answer.value = value.value_or(QString());
        return answer;
    }
    if (!boxes)
        return shown().askForPage(request);
    // An alert offers Ok alone and every other kind offers Ok and Cancel. Wrapping Ok in
    // StandardButtons gives both branches of the conditional one type.
    const auto buttons = request.kind == PageDialogRequest::Kind::Alert
                             ? QMessageBox::StandardButtons(QMessageBox::Ok)
                             : QMessageBox::Ok | QMessageBox::Cancel;
    answer.accepted = boxes(Product::applicationTitle(), request.text, buttons) == QMessageBox::Ok;
    return answer;
}

QString TestDialogs::chooseFileToSave(BrowserPage* page, const QString& proposedPath)
{
    return save ? save(proposedPath) : shown().chooseFileToSave(page, proposedPath);
}

QStringList TestDialogs::chooseFilesToOpen(BrowserPage* page, const QString& folder, bool multiple,
                                           const QStringList& nameFilters)
{
    return open ? open(multiple, nameFilters)
                : shown().chooseFilesToOpen(page, folder, multiple, nameFilters);
}

SignInAnswer TestDialogs::signIn(const SignInRequest& request)
{
    return shown().signIn(request);
}

QDialog* TestDialogs::openPrintPreview(QWidget* parent, const std::shared_ptr<QPrinter>& printer,
                                       const Paint& paint, const Done& done)
{
    if (!print)
        return shown().openPrintPreview(parent, printer, paint, done);
    // There is no preview: the test's function alone decides. The page is painted only on true,
    // done gets the same answer, and no dialog is returned.
    const bool printed = print(*printer);
    if (printed)
        paint(printer.get());
    done(printed);
    return nullptr;
}
