/*
 * Drives the browser view's keyboard shortcuts in the login window and in the main window with
 * real key clicks, then reads the result back by running script in the page. All slots share one
 * fixture, which initTestCase starts once. The main window is reached by logging in only when a
 * slot first needs it, and that login is kept for the later slots. The press helper activates the
 * target window and focuses the view before each key, because shortcuts only reach the active
 * window.
 */
#include "ClientFixture.h"
#include "GuiTestMain.h"
#include "browser/BrowserView.h"
#include "browser/ZoomIndicator.h"
#include "session/ServiceAddress.h"
#include "windows/login/LoginWindow.h"
#include "windows/main/MainWindow.h"

// The browser's keys in both windows: back, forward, reload, and the zoom level shown.
class tst_KeysGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void reload_data();
    void reload();
    void backAndForward();
    void zoomShowsLevel();

private:
    static void press(BrowserView* view, Qt::Key key, Qt::KeyboardModifiers modifiers);
    ClientFixture f;
};

void tst_KeysGui::initTestCase()
{
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
    f.start();
}

void tst_KeysGui::cleanupTestCase()
{
    f.stop();
}

void tst_KeysGui::press(BrowserView* view, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Shortcuts reach the active window only.
    view->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view->window()));
    // The key goes to the view's focus proxy, the widget Qt hands the view's focus to, rather than
    // to the view itself.
    view->focusProxy()->setFocus();
    QTest::keyClick(view->focusProxy(), key, modifiers);
}

// Login-window rows come first. The first main-window row logs in, and nothing in this file logs
// out again.
void tst_KeysGui::reload_data()
{
    QTest::addColumn<bool>("inMain");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("F5, login window") << false << int(Qt::Key_F5) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+R, login window") << false << int(Qt::Key_R) << int(Qt::ControlModifier);
    QTest::newRow("F5, main window") << true << int(Qt::Key_F5) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+R, main window") << true << int(Qt::Key_R) << int(Qt::ControlModifier);
}

void tst_KeysGui::reload()
{
    QFETCH(bool, inMain);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    if (inMain && !f.main())
        QVERIFY(f.logIn());
    BrowserView* view = inMain ? f.main()->browserView() : f.login()->browserView();
    const QString address = inMain ? pageAddress(u"?ac=main") : loginAddress();
    QVERIFY(ClientFixture::waitForDocument(view, address));
    // A mark on the page that only a new load of it takes away.
    QCOMPARE(ClientFixture::evaluate(view, u"window.yfMark = 'here'"_qs), u"here"_qs);
    press(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Retried until the reload has replaced the page's global object, which is what shows that the
    // key reached the page.
    YF_TRY_COMPARE(ClientFixture::evaluate(view, u"typeof window.yfMark"_qs), u"undefined"_qs);
    QCOMPARE(view->LocationURL(), address);
}

void tst_KeysGui::backAndForward()
{
    if (!f.main())
        QVERIFY(f.logIn());
    BrowserView* view = f.main()->browserView();
    // Alt+Left must then land on ?ac=main, so this relies on the view showing the main page before
    // this navigation, as it does right after logIn or after the reload rows.
    view->Navigate(pageAddress(u"?ac=browser"));
    QVERIFY(ClientFixture::waitForDocument(view, pageAddress(u"?ac=browser")));
    press(view, Qt::Key_Left, Qt::AltModifier);
    QVERIFY(ClientFixture::waitForDocument(view, pageAddress(u"?ac=main")));
    press(view, Qt::Key_Right, Qt::AltModifier);
    QVERIFY(ClientFixture::waitForDocument(view, pageAddress(u"?ac=browser")));
}

void tst_KeysGui::zoomShowsLevel()
{
    if (!f.main())
        QVERIFY(f.logIn());
    BrowserView* view = f.main()->browserView();
    ZoomIndicator* indicator = view->zoomIndicator();
    // Ctrl+= is one zoom step up from the default and is shown as 110%; Ctrl+0 below returns it to
    // 100%.
    press(view, Qt::Key_Equal, Qt::ControlModifier);
    QVERIFY(indicator->isVisible());
    QCOMPARE(indicator->text(), u"缩放 110%"_qs);
    // Over the page, not in the status bar, whose texts stay as they are.
    QVERIFY(view->rect().contains(indicator->geometry()));
    press(view, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(indicator->text(), u"缩放 100%"_qs);
    // Gone by itself after a moment.
    YF_TRY_VERIFY(!indicator->isVisible());
}

YF_GUI_TEST_MAIN(tst_KeysGui)
#include "tst_keys_gui.moc"
