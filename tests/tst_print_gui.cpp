#include "ClientFixture.h"
#include "GuiTestMain.h"
#include "browser/BrowserView.h"
#include "browser/PrintKeepAlive.h"
#include "session/ServiceAddress.h"
#include "windows/common/PrintDialog.h"
#include "windows/login/LoginWindow.h"
#include "windows/main/MainWindow.h"

#include <QAction>
#include <QDialog>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

// Printing the page: what lands in a PDF file, the preview, and a print whose view goes away.
class tst_PrintGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void pdfFileHasTheText();
    void previewOpensAtOnce();
    void logoutByFrameWithPreviewOpen();
    void logoutWhileLayingOut();
    void exitWhileLayingOut();

private:
    BrowserView* view() const { return f.main()->browserView(); }
    void pressPrint();
    static QDialog* preview();
    ClientFixture f;
    QTemporaryDir m_dir;
};

void tst_PrintGui::initTestCase()
{
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
    QVERIFY(m_dir.isValid());
}

void tst_PrintGui::init()
{
    f.start();
    QVERIFY(f.logIn());
    view()->Navigate(pageAddress(u"?ac=browser"));
    QVERIFY(ClientFixture::waitForDocument(view(), pageAddress(u"?ac=browser")));
}

void tst_PrintGui::cleanup()
{
    f.stop();
}

void tst_PrintGui::pressPrint()
{
    f.main()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.main()));
    QTest::keyClick(view()->focusProxy(), Qt::Key_P, Qt::ControlModifier);
}

QDialog* tst_PrintGui::preview()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == u"PrintPreview" && window->isVisible())
            return qobject_cast<QDialog*>(window);
    }
    return nullptr;
}

void tst_PrintGui::pdfFileHasTheText()
{
    const QString pdf = m_dir.filePath(u"page.pdf"_qs);
    QMarginsF margins;
    PrintDialog::setHook([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        margins = printer.pageLayout().margins(QPageLayout::Point);
        return true;
    });
    pressPrint();
    YF_TRY_VERIFY(QFileInfo(pdf).size() > 0);

    // The page's own text, as text, where the printer's margins leave room for it.
    QProcess text;
    text.start(u"pdftotext"_qs, {u"-bbox"_qs, pdf, u"-"_qs});
    QVERIFY(text.waitForFinished());
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(words.contains(u"在新窗口打开短信发送"_qs), qPrintable(words));
    const QRegularExpression box(
        u"<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\""_qs);
    auto match = box.globalMatch(words);
    QVERIFY(match.hasNext());
    while (match.hasNext()) {
        const auto word = match.next();
        QVERIFY2(word.captured(1).toDouble() >= margins.left(), qPrintable(word.captured(0)));
        QVERIFY2(word.captured(2).toDouble() > margins.top(), qPrintable(word.captured(0)));
    }
    QVERIFY(margins.left() > 0 && margins.top() > 0);
}

void tst_PrintGui::previewOpensAtOnce()
{
    pressPrint();
    // Open as soon as the key is handled, before the engine has laid out a single page: the
    // preview says that the pages are being prepared, and shows them once they are.
    auto* dialog = qobject_cast<QPrintPreviewDialog*>(preview());
    QVERIFY(dialog);
    QVERIFY(dialog->isModal());
    int paints = 0;
    connect(dialog, &QPrintPreviewDialog::paintRequested, this, [&] { ++paints; });
    auto* pages = dialog->findChild<QPrintPreviewWidget*>();
    QVERIFY(pages);
    QVERIFY(pages->pageCount() >= 1);
    // The first paint came with the opening; the next one brings the laid-out pages.
    YF_TRY_VERIFY(paints >= 1);
    dialog->reject();
    YF_TRY_VERIFY(!preview());
}

void tst_PrintGui::logoutByFrameWithPreviewOpen()
{
    pressPrint();
    QPointer<QDialog> dialog = preview();
    QVERIFY(dialog);
    QPointer<MainWindow> main = f.main();
    view()->Navigate(pageAddress(u"?ac=frames"));
    YF_TRY_VERIFY(!main);
    YF_TRY_VERIFY(!dialog);
    YF_TRY_VERIFY(f.login());
    QVERIFY(ClientFixture::waitForDocument(f.login()->browserView(), LoginUrl()));
    QVERIFY(f.login()->isVisible());
    QCOMPARE(f.ended, 0);
    // And in again.
    QVERIFY(f.logIn());
}

void tst_PrintGui::logoutWhileLayingOut()
{
    // The session ends at once, while the engine is still laying out the pages.
    pressPrint();
    QPointer<QDialog> dialog = preview();
    QVERIFY(dialog);
    QPointer<MainWindow> main = f.main();
    f.main()->browserView()->Navigate(LoginUrl());
    YF_TRY_VERIFY(!main);
    YF_TRY_VERIFY(!dialog);
    YF_TRY_VERIFY(f.login());
    QVERIFY(ClientFixture::waitForDocument(f.login()->browserView(), LoginUrl()));
    QVERIFY(f.logIn());
}

void tst_PrintGui::exitWhileLayingOut()
{
    // Nothing of the session is left when the profile goes, and the engine's print is not
    // pulled from under it.
    QTest::failOnWarning(QRegularExpression(u"Release of profile requested"_qs));
    pressPrint();
    QPointer<QDialog> dialog = preview();
    QVERIFY(dialog);
    QPointer<QWebEnginePage> page = view()->page();
    // The exit command is answered at once; the program ends while the engine still lays out.
    f.main()->findChild<QAction*>(u"mnExit"_qs)->trigger();
    QVERIFY(PrintKeepAlive::isUnderWay(page));
    f.stop();
    QVERIFY(!dialog);
    QVERIFY(!page);
}

YF_GUI_TEST_MAIN(tst_PrintGui)
#include "tst_print_gui.moc"
