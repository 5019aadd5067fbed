#include "ClientFixture.h"
#include "GuiTestMain.h"
#include "UserClose.h"
#include "browser/Browser.h"
#include "browser/BrowserHost.h"
#include "browser/BrowserView.h"
#include "browser/PrintKeepAlive.h"
#include "session/ServiceAddress.h"
#include "windows/login/LoginWindow.h"
#include "windows/main/MainWindow.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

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
    void logoutUnderPreviewsOwnDialog_data();
    void logoutUnderPreviewsOwnDialog();
    void exitWhileLayingOut();
    void pagePrintsOnTimerGetOnePreview();
    void fivePrintsInOneClickGetOnePreview();
    void exitQuestionComesWhilePagePrints_data();
    void exitQuestionComesWhilePagePrints();

private:
    BrowserView* view() const { return f.main()->browserView(); }
    void pressPrint();
    static QDialog* preview();
    static int previewsOpen();
    [[nodiscard]] bool openPage(const QString& query);
    // How often the page has tried, as it counts in its title ("打印 7").
    int pageTries() const { return view()->title().section(u' ', 1).toInt(); }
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

int tst_PrintGui::previewsOpen()
{
    int open = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        open += window->objectName() == u"PrintPreview" && window->isVisible();
    return open;
}

bool tst_PrintGui::openPage(const QString& query)
{
    view()->Navigate(pageAddress(query));
    return ClientFixture::waitForDocument(view(), pageAddress(query));
}

void tst_PrintGui::pdfFileHasTheText()
{
    const QString pdf = m_dir.filePath(u"page.pdf"_qs);
    QMarginsF margins;
    f.dialogs.print = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        margins = printer.pageLayout().margins(QPageLayout::Point);
        return true;
    };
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
    // It takes the keyboard, as the dialog the user asked for.
    YF_TRY_VERIFY(QApplication::activeWindow() == dialog);
    // Modal to its page alone.
    QVERIFY(!dialog->isModal());
    QVERIFY(!view()->isEnabled());
    QVERIFY(f.main()->menuBar()->isEnabled());
    int paints = 0;
    connect(dialog, &QPrintPreviewDialog::paintRequested, this, [&] { ++paints; });
    auto* pages = dialog->findChild<QPrintPreviewWidget*>();
    QVERIFY(pages);
    QVERIFY(pages->pageCount() >= 1);
    // The first paint came with the opening; the next one brings the laid-out pages.
    YF_TRY_VERIFY(paints >= 1);
    // Esc, where the keyboard is, closes it.
    QVERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    YF_TRY_VERIFY(!preview());
    QVERIFY(view()->isEnabled());
    // Asked twice, the one preview comes to the front.
    pressPrint();
    QVERIFY(preview());
    f.main()->activateWindow();
    YF_TRY_VERIFY(QApplication::activeWindow() == f.main());
    f.client().browser().host().print(view());
    QCOMPARE(previewsOpen(), 1);
    YF_TRY_VERIFY(QApplication::activeWindow() == preview());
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
    QVERIFY(ClientFixture::waitForDocument(f.login()->browserView(), loginAddress()));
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
    f.main()->browserView()->Navigate(loginAddress());
    YF_TRY_VERIFY(!main);
    YF_TRY_VERIFY(!dialog);
    YF_TRY_VERIFY(f.login());
    QVERIFY(ClientFixture::waitForDocument(f.login()->browserView(), loginAddress()));
    QVERIFY(f.logIn());
}

void tst_PrintGui::logoutUnderPreviewsOwnDialog_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("printer") << QCoreApplication::translate("QPrintPreviewDialog", "Print");
    QTest::newRow("page setup") << QCoreApplication::translate("QPrintPreviewDialog", "Page setup");
}

// The preview's own dialogs wait in loops of their own, called from inside the preview. A logout
// while one is open cancels it; the preview goes once it has returned, never under it.
void tst_PrintGui::logoutUnderPreviewsOwnDialog()
{
    QFETCH(QString, button);
    pressPrint();
    QPointer<QDialog> dialog = preview();
    QVERIFY(dialog);
    QAction* action = nullptr;
    for (QAction* candidate : dialog->findChildren<QAction*>()) {
        if (candidate->text() == button)
            action = candidate;
    }
    QVERIFY(action);
    QPointer<MainWindow> main = f.main();
    QPointer<QDialog> inner;
    bool innerOutlivedWindow = false;
    // The frame that ends the session, from inside the inner dialog's loop; and, should the
    // dialog stay after the main window has gone, the user's 取消.
    QTimer eyes;
    connect(&eyes, &QTimer::timeout, this, [&] {
        if (!inner && dialog) {
            for (QDialog* candidate : dialog->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
                if (candidate->isVisible()) {
                    inner = candidate;
                    view()->Navigate(pageAddress(u"?ac=frames"));
                    break;
                }
            }
        } else if (inner && inner->isVisible() && !main) {
            innerOutlivedWindow = true;
            inner->reject();
        }
    });
    eyes.start(10);
    action->trigger();
    eyes.stop();
    QVERIFY(inner);
    QVERIFY(!innerOutlivedWindow);
    YF_TRY_VERIFY(!main);
    YF_TRY_VERIFY(!dialog);
    YF_TRY_VERIFY(f.login());
    QVERIFY(ClientFixture::waitForDocument(f.login()->browserView(), loginAddress()));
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

void tst_PrintGui::pagePrintsOnTimerGetOnePreview()
{
    // window.print() every 200 ms, with nobody touching the page: its first print is shown.
    QVERIFY(openPage(u"?ac=print_timer"_qs));
    YF_TRY_VERIFY(preview());
    const int tries = pageTries();
    YF_TRY_VERIFY(pageTries() >= tries + 5);
    QCOMPARE(previewsOpen(), 1);
    // Closed, it stays closed while the page keeps asking.
    preview()->reject();
    YF_TRY_COMPARE(previewsOpen(), 0);
    const int closedAt = pageTries();
    YF_TRY_VERIFY(pageTries() >= closedAt + 5);
    QCOMPARE(previewsOpen(), 0);
    // The user's click on the page lets its next print through.
    QVERIFY(ClientFixture::clickElement(view(), u"note"_qs));
    YF_TRY_COMPARE(previewsOpen(), 1);
    const int reopenedAt = pageTries();
    YF_TRY_VERIFY(pageTries() >= reopenedAt + 5);
    QCOMPARE(previewsOpen(), 1);
}

void tst_PrintGui::fivePrintsInOneClickGetOnePreview()
{
    QVERIFY(openPage(u"?ac=print_five"_qs));
    for (int click = 1; click <= 2; ++click) {
        // for (…) window.print(); then the page notes the click in its title.
        QVERIFY(ClientFixture::clickElement(view(), u"printFive"_qs));
        YF_TRY_COMPARE(view()->title(), u"已打印 %1"_qs.arg(click));
        YF_TRY_VERIFY(preview());
        QCOMPARE(previewsOpen(), 1);
        preview()->reject();
        YF_TRY_COMPARE(previewsOpen(), 0);
    }
}

void tst_PrintGui::exitQuestionComesWhilePagePrints_data()
{
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("close box") << true;
    QTest::newRow("系统 → 退出") << false;
}

void tst_PrintGui::exitQuestionComesWhilePagePrints()
{
    QFETCH(bool, byCloseBox);
    f.showRealMessageBoxes();
    QVERIFY(openPage(u"?ac=print_timer"_qs));
    YF_TRY_VERIFY(preview());
    const int tries = pageTries();
    YF_TRY_VERIFY(pageTries() >= tries + 3);

    // The user asks to exit as a user does, while the page's preview is open and the page keeps
    // printing.
    if (byCloseBox) {
        requestCloseAsUser(f.main());
    } else {
        QMenuBar* bar = f.main()->menuBar();
        QMenu* system = f.main()->findChild<QMenu*>(u"mnSystem"_qs);
        QVERIFY(system);
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(system->menuAction()).center());
        YF_TRY_VERIFY(system->isVisible());
        QAction* exit = f.main()->findChild<QAction*>(u"mnExit"_qs);
        QTest::mouseClick(system, Qt::LeftButton, {}, system->actionGeometry(exit).center());
    }
    QPointer<QMessageBox> question;
    YF_TRY_VERIFY(question = [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (box && box->isVisible() && box->text() == u"确定要退出吗？")
                return box;
        }
        return static_cast<QMessageBox*>(nullptr);
    }());
    QCOMPARE(previewsOpen(), 1);
    QTest::mouseClick(question->button(QMessageBox::Ok), Qt::LeftButton);
    YF_TRY_COMPARE(f.ended, 1);
}

YF_GUI_TEST_MAIN(tst_PrintGui)
#include "tst_print_gui.moc"
