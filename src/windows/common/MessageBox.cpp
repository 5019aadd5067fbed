#include "windows/common/MessageBox.h"

#include "session/Product.h"

#include <QInputDialog>

namespace {

MessageBox::Hook& hook()
{
    static MessageBox::Hook instance;
    return instance;
}

MessageBox::PromptHook& promptHook()
{
    static MessageBox::PromptHook instance;
    return instance;
}

} // namespace

bool MessageBox::askOkCancel(QWidget* parent, const QString& text)
{
    return show(parent, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) ==
           QMessageBox::Ok;
}

void MessageBox::tell(QWidget* parent, const QString& text)
{
    show(parent, text, QMessageBox::Ok, QMessageBox::Ok);
}

std::optional<QString> MessageBox::prompt(QWidget* parent, const QString& text,
                                          const QString& value)
{
    if (promptHook())
        return promptHook()(text, value);
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, Product::ApplicationTitle(), text,
                                                 QLineEdit::Normal, value, &ok);
    return ok ? std::optional<QString>(answer) : std::nullopt;
}

void MessageBox::setPromptHook(PromptHook newHook)
{
    promptHook() = std::move(newHook);
}

void MessageBox::setHook(Hook newHook)
{
    hook() = std::move(newHook);
}

QMessageBox::StandardButton MessageBox::show(QWidget* parent, const QString& text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton)
{
    const QString title = Product::ApplicationTitle();
    if (hook())
        return hook()(title, text, buttons);

    QMessageBox box(QMessageBox::NoIcon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    // Closing the box by its title bar counts as Cancel where there is one.
    box.setEscapeButton(buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel
                                                              : QMessageBox::Ok);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
