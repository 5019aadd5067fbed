/*
 * Builds every message box through create(), which sets the application title, no icon, the
 * default and escape buttons, and a spacer as wide as the title. askOkCancel and tell open such a
 * box window-modal, return at once, and let it delete itself when closed. askForPage builds either
 * an input dialog or a message box for the request and runs it through PageDialog::exec. It then
 * folds the result, the typed text and the stop check box into one answer.
 */
#include "windows/common/MessageBox.h"

#include "browser/BrowserPage.h"
#include "windows/common/Product.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QInputDialog>
#include <QLayout>
#include <QPointer>
#include <memory>

namespace {

// Room beside the title for the title bar's icon and buttons.
constexpr int TitleBarButtonsWidth = 160;

// Gives the width that shows the whole title: its advance in the dialog's own font plus the
// title-bar allowance.
int widthForTitle(const QWidget& dialog)
{
    return dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) + TitleBarButtonsWidth;
}

// Only an alert gets OK alone; every other kind gets OK and Cancel.
QMessageBox::StandardButtons buttonsFor(PageDialogRequest::Kind kind)
{
    return kind == PageDialogRequest::Kind::Alert ? QMessageBox::Ok
                                                  : QMessageBox::Ok | QMessageBox::Cancel;
}

} // namespace

QString MessageBox::stopDialogsText()
{
    return u"禁止此页再显示对话框"_qs;
}

QMessageBox* MessageBox::create(QWidget* parent, const QString& text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton)
{
    auto* box =
        new QMessageBox(QMessageBox::NoIcon, Product::applicationTitle(), text, buttons, parent);
    box->setDefaultButton(defaultButton);
    // Closing the box by its title bar counts as Cancel where there is one.
    box->setEscapeButton(buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel
                                                               : QMessageBox::Ok);
    // A message box sizes itself to its text alone; a short text would cut its title.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        // A zero-height spacer in a new bottom row, spanning every column, widens the box without
        // changing its height.
        grid->addItem(new QSpacerItem(widthForTitle(*box), 0, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
    }
    return box;
}

void MessageBox::askOkCancel(QWidget* parent, const QString& text,
                             std::function<void(bool)> answered)
{
    QMessageBox* box = create(parent, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Shared by both connections and emptied on first use, so the answer is given at most once.
    auto pending = std::make_shared<std::function<void(bool)>>(std::move(answered));
    QObject::connect(box, &QMessageBox::finished, box, [pending](int result) {
        if (auto call = std::exchange(*pending, {}))
            call(result == QMessageBox::Ok);
    });
    // There is no context object, so this still runs as the box is destroyed, for example with its
    // parent. It answers false only if finished has not already answered.
    QObject::connect(box, &QObject::destroyed, [pending] {
        if (auto call = std::exchange(*pending, {}))
            call(false);
    });
    box->open();
}

void MessageBox::tell(QWidget* parent, const QString& text)
{
    QMessageBox* box = create(parent, text, QMessageBox::Ok, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

PageDialogAnswer MessageBox::askForPage(const PageDialogRequest& request)
{
    PageDialogAnswer answer;
    const bool prompt = request.kind == PageDialogRequest::Kind::Prompt;
    QWidget* parent = PageDialog::windowOf(request.page);
    QDialog* dialog = nullptr;
    QPointer<QCheckBox> stop;
    if (prompt) {
        auto* input = new QInputDialog(parent);
        input->setWindowTitle(Product::applicationTitle());
        input->setLabelText(request.text);
        input->setTextValue(request.value);
        input->setMinimumWidth(widthForTitle(*input));
        // answer.value stays empty unless the user accepts with a text.
        QObject::connect(input, &QInputDialog::textValueSelected, input,
                         [&answer](const QString& value) { answer.value = value; });
        if (request.offerToStop) {
            stop = new QCheckBox(stopDialogsText(), input);
            // Above the buttons.
            if (auto* layout = qobject_cast<QBoxLayout*>(input->layout()))
                layout->insertWidget(layout->count() - 1, stop);
        }
        dialog = input;
    } else {
        QMessageBox* box = create(parent, request.text, buttonsFor(request.kind), QMessageBox::Ok);
        if (request.kind == PageDialogRequest::Kind::LeavePage) {
            box->button(QMessageBox::Ok)->setText(u"离开"_qs);
            box->button(QMessageBox::Cancel)->setText(u"留下"_qs);
        }
        if (request.offerToStop) {
            stop = new QCheckBox(stopDialogsText(), box);
            box->setCheckBox(stop);
        }
        dialog = box;
    }
    const int result = PageDialog::exec(request.page, dialog);
    // The input dialog returns QDialog::Accepted and the message box returns the standard button
    // pressed, so each result is read by its own code.
    answer.accepted = prompt ? result == QDialog::Accepted : result == QMessageBox::Ok;
    // A null pointer counts as unchecked, whether no check box was offered or it was already
    // deleted with its dialog.
    answer.stopDialogs = stop && stop->isChecked();
    return answer;
}
