#pragma once

#include <functional>
#include <memory>

class QDialog;
class QPrinter;
class QWidget;

// The print dialog with its preview. Tests put a hook in place that sets up the printer (a PDF
// file, say) and answers in place of the user.
class PrintDialog
{
public:
    using Paint = std::function<void(QPrinter* printer)>;
    using Done = std::function<void(bool printed)>;
    using Hook = std::function<bool(QPrinter& printer)>;

    // Opens the preview over parent, not modal, and returns the dialog at once (none when a hook
    // answered).
    // paint draws the pages, for the preview (as often as it asks) and for the print; done tells
    // when the dialog has closed, whether the user printed; the dialog then deletes itself. The
    // dialog keeps the printer to its own end.
    static QDialog* open(QWidget* parent, const std::shared_ptr<QPrinter>& printer,
                         const Paint& paint, const Done& done);

    static void setHook(Hook hook);
};
