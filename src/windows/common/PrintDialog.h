#pragma once

#include "windows/common/ClientDialogs.h"

// The print dialog with its preview on the screen (see ClientDialogs::openPrintPreview).
class PrintDialog
{
public:
    // Opens the preview over parent, not modal, and returns the dialog at once; it deletes itself
    // once closed, and keeps the printer to its own end.
    static QDialog* open(QWidget* parent, const std::shared_ptr<QPrinter>& printer,
                         const ClientDialogs::Paint& paint, const ClientDialogs::Done& done);
};
