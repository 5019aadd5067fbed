#include "windows/common/PagePrinter.h"

#include "browser/PrintKeepAlive.h"
#include "windows/common/ClientDialogs.h"

#include <QBuffer>
#include <QDialog>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QSaveFile>
#include <QWebEngineView>

namespace {

// Pages drawn for the preview and for printers: sharp enough on paper, quick to make.
constexpr int PreviewDotsPerInch = 110;
constexpr int PrinterDotsPerInch = 300;

// The preview paints through a recording engine of its own; the print itself goes to the
// printer's engine.
bool isPreview(QPrinter* printer)
{
    return printer->paintEngine() && printer->paintEngine()->type() == QPaintEngine::Picture;
}

bool isPdfFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

} // namespace

void PagePrinter::print(QWebEngineView* view, ClientDialogs& dialogs)
{
    // One preview of a page at a time: asked again, the open one comes to the front.
    for (PagePrinter* job : view->findChildren<PagePrinter*>(Qt::FindDirectChildrenOnly)) {
        if (job->m_dialog) {
            job->m_dialog->raise();
            job->m_dialog->activateWindow();
            return;
        }
    }
    // The preview's first paint, as it opens, starts the engine's layout; a print declined
    // before any preview starts none.
    // Modal to its page alone, as a page's own dialogs are: the menu, the close box and the
    // exit question keep working whatever the page does meanwhile. The page lets go of the
    // keyboard before the preview takes it.
    view->setEnabled(false);
    auto* job = new PagePrinter(view);
    job->m_dialog = dialogs.openPrintPreview(
        view, job->m_printer, [job](QPrinter* printer) { job->paint(printer); },
        [job](bool printed) { job->onDialogDone(printed); });
    if (!job->m_dialog)
        view->setEnabled(true);
}

PagePrinter::PagePrinter(QWebEngineView* view)
    : QObject(view), m_view(view), m_printer(std::make_shared<QPrinter>(QPrinter::HighResolution))
{
    // The pages are drawn to the paper's edge: the engine's document already has the margins.
    m_printer->setFullPage(true);
    // A browser's usual margins, where the printer can have them.
    m_printer->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    m_printer->setDocName(view->title());
}

PagePrinter::~PagePrinter()
{
    if (!m_dialog)
        return;
    // Nothing of the preview reaches this job any more.
    QObject::disconnect(m_dialog, &QDialog::finished, nullptr, nullptr);
    if (auto* preview = qobject_cast<QPrintPreviewDialog*>(m_dialog))
        QObject::disconnect(preview, &QPrintPreviewDialog::paintRequested, nullptr, nullptr);
    // The preview's own dialogs (the printer's, the page setup) wait in loops of their own,
    // called from inside the preview: they are cancelled, and the preview goes once they have
    // returned into it, not under them (nor with the view, its owner, going now).
    bool inner = false;
    for (QDialog* dialog : m_dialog->findChildren<QDialog*>()) {
        if (dialog->isVisible()) {
            dialog->reject();
            inner = true;
        }
    }
    if (!inner) {
        delete m_dialog;
        return;
    }
    m_dialog->hide();
    m_dialog->setParent(nullptr, m_dialog->windowFlags());
    m_dialog->deleteLater();
}

void PagePrinter::layOut()
{
    if (m_layingOut || !m_view)
        return;
    m_layingOut = true;
    const QPageLayout layout = m_printer->pageLayout();
    QPointer<PagePrinter> guard(this);
    QPointer<QWebEnginePage> page = m_view->page();
    PrintKeepAlive::begin(page);
    page->printToPdf(
        [guard, page, layout](const QByteArray& pdf) {
            if (page)
                PrintKeepAlive::end(page);
            if (guard)
                guard->onLaidOut(pdf, layout);
        },
        layout);
}

void PagePrinter::onLaidOut(const QByteArray& pdf, const QPageLayout& layout)
{
    m_layingOut = false;
    m_pdf = pdf;
    m_pdfLayout = layout;
    if (!m_pdfLayout.isEquivalentTo(m_printer->pageLayout())) {
        // The paper or margins changed meanwhile.
        layOut();
        return;
    }
    if (m_outputWanted) {
        output();
        return;
    }
    if (m_dialog) {
        if (auto* preview = m_dialog->findChild<QPrintPreviewWidget*>())
            preview->updatePreview();
    }
}

void PagePrinter::paint(QPrinter* printer)
{
    const bool ready = !m_pdf.isEmpty() && m_pdfLayout.isEquivalentTo(printer->pageLayout());
    if (!isPreview(printer)) {
        m_outputWanted = true;
        if (ready)
            output();
        else
            layOut();
        return;
    }
    if (ready) {
        paintPages(printer, PreviewDotsPerInch);
        return;
    }
    paintPreparing(printer);
    layOut();
}

void PagePrinter::paintPreparing(QPrinter* printer) const
{
    QPainter painter(printer);
    QFont font = painter.font();
    font.setPointSize(16);
    painter.setFont(font);
    painter.drawText(printer->pageRect(QPrinter::DevicePixel), Qt::AlignCenter,
                     u"正在准备打印预览…"_qs);
}

void PagePrinter::paintPages(QPrinter* printer, int dotsPerInch) const
{
    QBuffer buffer;
    buffer.setData(m_pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() == 0)
        return;
    QPainter painter(printer);
    const QRect paper = printer->paperRect(QPrinter::DevicePixel).toRect();
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0)
            printer->newPage();
        const QSizeF points = document.pagePointSize(page);
        const QSize pixels = (points * dotsPerInch / 72.0).toSize();
        painter.drawImage(QRect(QPoint(0, 0), paper.size()), document.render(page, pixels));
    }
}

void PagePrinter::output()
{
    m_outputWanted = false;
    if (isPdfFile(*m_printer)) {
        // The engine's own document, text and all; an old file is replaced only by a whole one.
        QSaveFile file(m_printer->outputFileName());
        if (file.open(QIODevice::WriteOnly) && file.write(m_pdf) == m_pdf.size())
            file.commit();
    } else {
        paintPages(m_printer.get(), PrinterDotsPerInch);
    }
    if (!m_dialog)
        deleteLater();
}

void PagePrinter::onDialogDone(bool printed)
{
    m_dialog = nullptr;
    if (m_view) {
        // Back to the page, as it was before the preview.
        m_view->setEnabled(true);
        m_view->setFocus();
    }
    // A print asked for before the pages were ready is made when they are.
    if (!printed || !m_outputWanted)
        deleteLater();
}
