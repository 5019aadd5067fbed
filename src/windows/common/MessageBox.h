#pragma once

#include <QMessageBox>
#include <functional>
#include <optional>

// The one place that shows the client's message boxes, titled with the application title and
// without an icon. Tests put a hook in place to read and answer them without a person.
class MessageBox
{
public:
    using Hook = std::function<QMessageBox::StandardButton(
        const QString& title, const QString& text, QMessageBox::StandardButtons buttons)>;

    // OK and Cancel, OK the default; true when the user chose OK.
    static bool askOkCancel(QWidget* parent, const QString& text);
    // OK only.
    static void tell(QWidget* parent, const QString& text);
    // A line of text to enter; nothing when the user cancelled.
    static std::optional<QString> prompt(QWidget* parent, const QString& text,
                                         const QString& value);

    using PromptHook =
        std::function<std::optional<QString>(const QString& text, const QString& value)>;
    static void setHook(Hook hook);
    static void setPromptHook(PromptHook hook);

private:
    static QMessageBox::StandardButton show(QWidget* parent, const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton);
};
