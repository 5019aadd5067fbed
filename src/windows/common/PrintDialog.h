#pragma once

#include <functional>

class QPrinter;
class QWidget;

// The print dialog with its preview. Tests put a hook in place that sets up the printer (a PDF
// file, say) and answers in place of the user.
class PrintDialog
{
public:
    using Paint = std::function<void(QPrinter* printer)>;
    using Hook = std::function<bool(QPrinter& printer)>;

    // Shows the preview, painted by paint, and prints when the user asks to.
    static void run(QWidget* parent, QPrinter& printer, const Paint& paint);

    static void setHook(Hook hook);
};
