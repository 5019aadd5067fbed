/*
 * Tests the About dialog opened from the menu of a logged-in main window: its modality, texts,
 * layout in pixels, keyboard and mouse handling of its buttons and link, and that every opening
 * builds a new dialog. One client and one login serve all the tests. cleanup closes any dialog
 * left open and clears the recorded message-box texts and opened addresses, so each test starts
 * from the same state.
 */
#include "ClientFixture.h"
#include "GuiTestMain.h"
#include "windows/about/AboutDialog.h"
#include "windows/common/Product.h"
#include "windows/main/MainWindow.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QPushButton>

// The About dialog over a logged-in main window.
class tst_AboutGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void opensModalWithTexts();
    void geometry();
    // keysClose runs once for each row of keysClose_data, Esc and Enter.
    void keysClose_data();
    void keysClose();
    void enterOnSystemInfoPressesIt();
    void linkOpensVendorSite();
    void linkReachedByKeyboard_data();
    void linkReachedByKeyboard();
    void builtAfreshOnEveryOpening();

private:
    // Opens the dialog through the menu and waits until it can take keys; null when it did not.
    AboutDialog* openAbout();
    ClientFixture f;
};

void tst_AboutGui::initTestCase()
{
    // The service comes up before the client, because the login below needs it.
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
    f.start();
    QVERIFY(f.logIn());
}

void tst_AboutGui::cleanupTestCase()
{
    f.stop();
}

void tst_AboutGui::cleanup()
{
    // Waiting until no AboutDialog child remains, rather than only closing, keeps a closing dialog
    // from being found by the next test's openAbout.
    if (auto* about = f.main()->findChild<AboutDialog*>())
        about->close();
    YF_TRY_VERIFY(!f.main()->findChild<AboutDialog*>());
    f.boxTexts.clear();
    f.shell.opened.clear();
}

AboutDialog* tst_AboutGui::openAbout()
{
    // Triggers the menu action as a click on it does. The result is null when no dialog appeared,
    // or when it was not exposed and activated within the waits.
    f.main()->findChild<QAction*>(u"mnAbout"_qs)->trigger();
    auto* about = f.main()->findChild<AboutDialog*>();
    // Keys and the focus reach the dialog once the window system has activated it, which on a
    // busy machine comes after it is exposed.
    if (about && QTest::qWaitForWindowExposed(about) &&
        ClientFixture::waitFor([about] { return about->isActiveWindow(); }))
        return about;
    return nullptr;
}

void tst_AboutGui::opensModalWithTexts()
{
    AboutDialog* about = openAbout();
    QVERIFY(about);
    QVERIFY(about->isModal());
    QCOMPARE(QApplication::activeModalWidget(), about);
    QCOMPARE(about->parentWidget(), f.main());
    QCOMPARE(about->windowTitle(), u"关于 云帆讯达"_qs);
    QCOMPARE(about->findChild<QLabel*>(u"lblTitle"_qs)->text(), u"云帆讯达"_qs);
    QCOMPARE(about->findChild<QLabel*>(u"lblVersion"_qs)->text(), u"版本 2.8.53"_qs);
    const QString description = about->findChild<QLabel*>(u"lblDescription"_qs)->text();
    QVERIFY(description.startsWith(
        u"是由澜岳科技和中国移动、中国电信、中国联通等运营商合作打造的专业企业短信应用平台\r\n\r\n"_qs));
    QVERIFY(!description.section(u"\r\n\r\n"_qs, 1).isEmpty()); // the slogan
    // The disclaimer ends with the current year, so the expected year is taken when the test runs.
    const QString year = QString::number(QDate::currentDate().year());
    QVERIFY(about->findChild<QLabel*>(u"lblDisclaimer"_qs)->text().endsWith(year));
    QCOMPARE(about->findChild<QLabel*>(u"Label1"_qs)->text(), Product::VendorSiteHost());
    QCOMPARE(about->findChild<QLabel*>(u"picIcon"_qs)->pixmap().size(), QSize(119, 91));
    QCOMPARE(about->findChild<QPushButton*>(u"cmdOK"_qs)->text(), u"确定"_qs);
    QCOMPARE(about->findChild<QPushButton*>(u"cmdSysInfo"_qs)->text(), u"系统信息(&S)..."_qs);
    // OK holds the focus on opening, which the keyboard tests below start from.
    QCOMPARE(QApplication::focusWidget(), about->findChild<QPushButton*>(u"cmdOK"_qs));
    // The main window takes no input while the dialog is open.
    QVERIFY(f.main()->isVisible());
}

void tst_AboutGui::geometry()
{
    AboutDialog* about = openAbout();
    QVERIFY(about);
    // 5850 / 15 = 390 pixels across and 3980 / 15 = 265.3, truncated to 265 pixels down.
    QCOMPARE(about->frameGeometry().size(), QSize(390, 265)); // 5850 x 3980 twips
    // The dialog's own units: 1.064904 twips across, 1.448818 twips down, 15 twips a pixel.
    QCOMPARE(about->findChild<QLabel*>(u"lblDescription"_qs)->geometry(), QRect(16, 112, 339, 50));
    QCOMPARE(about->findChild<QWidget*>(u"Line1"_qs)->geometry(), QRect(16, 167, 354, 1));
    QCOMPARE(about->findChild<QWidget*>(u"Line2"_qs)->geometry(), QRect(16, 168, 354, 1));
    const QRect link = about->findChild<QLabel*>(u"Label1"_qs)->geometry();
    QCOMPARE(link, QRect(23, 208, 106, 17));
    QVERIFY(about->findChild<QLabel*>(u"lblDisclaimer"_qs)->geometry().contains(link));
    // Only the link label has a bitmap cursor; the dialog itself keeps the arrow.
    QCOMPARE(about->findChild<QLabel*>(u"Label1"_qs)->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(about->cursor().shape(), Qt::ArrowCursor);
}

void tst_AboutGui::keysClose_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

void tst_AboutGui::keysClose()
{
    QFETCH(int, key);
    QPointer<AboutDialog> about = openAbout();
    QVERIFY(about);
    // The key goes to whatever has the focus, OK on opening, as a keystroke would. The QPointer
    // turns null once the dialog is deleted, and no message box may appear on the way.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    YF_TRY_VERIFY(!about);
    QVERIFY(f.boxTexts.isEmpty());
}

void tst_AboutGui::enterOnSystemInfoPressesIt()
{
    AboutDialog* about = openAbout();
    QVERIFY(about);
    auto* sysInfo = about->findChild<QPushButton*>(u"cmdSysInfo"_qs);
    // One Tab moves the focus from OK to the system-information button.
    QTest::keyClick(about, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), sysInfo);
    QTest::keyClick(sysInfo, Qt::Key_Return);
    // No system-information program: the launcher says so, and the dialog stays open.
    QCOMPARE(f.boxTexts, QStringList{u"此时系统信息不可用"_qs});
    QVERIFY(about->isVisible());
}

void tst_AboutGui::linkOpensVendorSite()
{
    AboutDialog* about = openAbout();
    QVERIFY(about);
    // A click on the link opens the address through the fixture's shell, recorded in
    // f.shell.opened, and leaves the dialog open.
    QTest::mouseClick(about->findChild<QLabel*>(u"Label1"_qs), Qt::LeftButton);
    QCOMPARE(f.shell.opened, QStringList{u"http://"_qs + Product::VendorSiteHost()});
    QVERIFY(about->isVisible());
    QVERIFY(f.boxTexts.isEmpty());
}

void tst_AboutGui::linkReachedByKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

// 确定 has the focus when the dialog opens; Tab goes on to 系统信息, then to the link, which a
// key opens with the dialog left open, then back to 确定.
void tst_AboutGui::linkReachedByKeyboard()
{
    QFETCH(int, key);
    AboutDialog* about = openAbout();
    QVERIFY(about);
    auto* ok = about->findChild<QPushButton*>(u"cmdOK"_qs);
    auto* link = about->findChild<QLabel*>(u"Label1"_qs);
    QCOMPARE(QApplication::focusWidget(), ok);
    QTest::keyClick(about, Qt::Key_Tab);
    // The second Tab is sent to what the first left focused, the system-information button, as a
    // keyboard user's would be.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), link);
    QTest::keyClick(link, Qt::Key(key));
    QCOMPARE(f.shell.opened, QStringList{u"http://"_qs + Product::VendorSiteHost()});
    QVERIFY(about->isVisible());
    QTest::keyClick(link, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ok);
    // Esc still closes the dialog from the link.
    QTest::keyClick(about, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QPointer<AboutDialog> open = about;
    // Esc is sent to the link itself, so the dialog closes only if the link passes the key on.
    QTest::keyClick(link, Qt::Key_Escape);
    YF_TRY_VERIFY(!open);
}

void tst_AboutGui::builtAfreshOnEveryOpening()
{
    QPointer<AboutDialog> first = openAbout();
    QVERIFY(first);
    // Clicking OK must delete the dialog, not just hide it, and the next trigger must bring up a
    // new one that is exposed and active.
    first->findChild<QPushButton*>(u"cmdOK"_qs)->click();
    YF_TRY_VERIFY(!first);
    QVERIFY(openAbout());
}

// The moc include is needed because this Q_OBJECT class is declared in the .cpp file.
YF_GUI_TEST_MAIN(tst_AboutGui)
#include "tst_about_gui.moc"
