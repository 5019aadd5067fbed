#include "windows/common/PrintDialog.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

PrintDialog::Hook& hook()
{
    static PrintDialog::Hook instance;
    return instance;
}

} // namespace

void PrintDialog::run(QWidget* parent, QPrinter& printer, const Paint& paint)
{
    if (hook()) {
        if (hook()(printer))
            paint(&printer);
        return;
    }
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
    dialog.exec();
}

void PrintDialog::setHook(Hook newHook)
{
    hook() = std::move(newHook);
}
