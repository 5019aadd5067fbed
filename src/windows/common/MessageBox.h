#pragma once

#include <QMessageBox>

#include <functional>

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

    static void setHook(Hook hook);

private:
    static QMessageBox::StandardButton show(QWidget* parent, const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton);
};
