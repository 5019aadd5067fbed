#pragma once

#include <QByteArray>
#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <QPrinter>
#include <memory>

class ClientDialogs;
class QDialog;
class QWebEngineView;

// Prints a view's page. The engine lays the page out as a PDF for the printer's paper and
// margins; a PDF file is written with exactly that document, text and all, and a printer or the
// preview gets its pages drawn. The preview opens at once and says that the pages are being
// prepared until they are. A view has one preview open at most, and takes no input while it is
// open; the rest of the client does. The job belongs to the view: when the view goes away, so do
// the job and its dialog, whatever state they are in.
class PagePrinter : public QObject
{
    Q_OBJECT

public:
    // Opens the print dialog for the view's page, or brings its open one to the front.
    static void print(QWebEngineView* view, ClientDialogs& dialogs);

    ~PagePrinter() override;

private:
    explicit PagePrinter(QWebEngineView* view);

    void layOut();
    void onLaidOut(const QByteArray& pdf, const QPageLayout& layout);
    void paint(QPrinter* printer);
    void paintPreparing(QPrinter* printer) const;
    void paintPages(QPrinter* printer, int dotsPerInch) const;
    void output();
    void onDialogDone(bool printed);

    QPointer<QWebEngineView> m_view;
    std::shared_ptr<QPrinter> m_printer;
    QPointer<QDialog> m_dialog;
    QByteArray m_pdf;
    QPageLayout m_pdfLayout;
    bool m_layingOut = false;
    bool m_outputWanted = false;
};
