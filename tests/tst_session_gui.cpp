#include "ClientFixture.h"
#include "GuiTestMain.h"
#include "UserClose.h"
#include "browser/BrowserPage.h"
#include "browser/BrowserView.h"
#include "session/ServiceAddress.h"
#include "windows/login/LoginWindow.h"
#include "windows/main/MainWindow.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWebEngineHistory>

// The session from start to end with the real windows and the real engine.
class tst_SessionGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void startShowsLoginPage();
    void wrongPasswordStaysOnLoginPage();
    void loginHandsOverToMainWindow();
    void rememberedLoginOpensMainWindowWithoutInput();
    void loginPageWithParameterCountsAsLogin();
    void linkToFragmentOfLoginPageIsNoLogin();
    void logout_data();
    void logout();
    void exitCommand_data();
    void exitCommand();
    void exitQuestionSpeaksChinese();
    void userCloseOfMainWindowAsks();
    void programCloseOfMainWindowDoesNotAsk();
    void userCloseOfLoginWindowEndsProgram();
    void loginPageGoesOnInMainWindow_data();
    void loginPageGoesOnInMainWindow();

private:
    ClientFixture f;
};

void tst_SessionGui::initTestCase()
{
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
}

void tst_SessionGui::init()
{
    ClientFixture::service().setRememberedLogin(false);
    // Expiring sessions keeps a session left by the previous test from carrying the new client
    // past the login page.
    ClientFixture::service().expireSessions();
    ClientFixture::service().clearRequests();
    // The client starts only after the service is reset, so its first request lands in the empty
    // log.
    f.start();
}

void tst_SessionGui::cleanup()
{
    // Runs after every test, including those where the program has already ended.
    f.stop();
}

void tst_SessionGui::startShowsLoginPage()
{
    QVERIFY(f.login());
    YF_TRY_VERIFY(f.login()->isVisible());
    QCOMPARE(f.login()->windowTitle(), u"云帆讯达客户系统 - 登录"_qs);
    QVERIFY(!f.login()->windowIcon().isNull());
    QCOMPARE(f.login()->LoginUrl(), loginAddress());
    QVERIFY(ClientFixture::waitForDocument(f.login()->browserView(), loginAddress()));
    // value(0) yields an empty string when nothing was logged, so an empty log fails the
    // comparison instead of crashing.
    QCOMPARE(ClientFixture::service().requests().value(0), u"GET /?fun=login"_qs);
    QVERIFY(!f.client().flow().state().LoggedIn);
    QVERIFY(!f.main());
    // The browser fills the client area, resized by the border too.
    QCOMPARE(f.login()->browserView()->geometry(), f.login()->rect());
    f.login()->resize(640, 480);
    YF_TRY_COMPARE(f.login()->browserView()->geometry(), QRect(0, 0, 640, 480));
}

void tst_SessionGui::wrongPasswordStaysOnLoginPage()
{
    // The POST is awaited before the wait for the login document, so that wait cannot be met by
    // the login page already shown before submitting.
    QVERIFY(f.submitLogin(StandinService::DemoUser, u"wrong"_qs));
    YF_TRY_VERIFY(ClientFixture::service().requests().contains(u"POST /?fun=login"_qs));
    QVERIFY(ClientFixture::waitForDocument(f.login()->browserView(), loginAddress()));
    QVERIFY(f.login()->isVisible());
    QVERIFY(!f.main());
    QVERIFY(!f.client().flow().state().LoggedIn);
}

void tst_SessionGui::loginHandsOverToMainWindow()
{
    // A QPointer becomes null when the object is deleted, so it shows destruction, while f.login()
    // being null only shows that the fixture no longer holds the window.
    QPointer<LoginWindow> login = f.login();
    QVERIFY(f.logIn());
    QVERIFY(f.client().flow().state().LoggedIn);
    QCOMPARE(f.client().flow().state().SessionUrl, pageAddress(u"?ac=main"));
    QCOMPARE(f.main()->StartUrl(), pageAddress(u"?ac=main"));
    QVERIFY(f.main()->isVisible());
    QCOMPARE(f.main()->windowTitle(), u"云帆讯达客户系统 V2.8"_qs);
    // The login window is closed and destroyed once its handler has returned.
    QVERIFY(!f.login());
    YF_TRY_VERIFY(!login);
    // The page is served as logged in: the session cookie is shared by both browsers.
    QVERIFY(ClientFixture::service().requests().contains(u"GET /?ac=main"_qs));
    // Handing over closes the login window, but it must not end the program.
    QCOMPARE(f.ended, 0);
}

void tst_SessionGui::rememberedLoginOpensMainWindowWithoutInput()
{
    // Restarts the client that init started, now with the service remembering the login, so the
    // first page already counts as logged in.
    f.stop();
    ClientFixture::service().setRememberedLogin(true);
    f.start();
    YF_TRY_VERIFY(f.main());
    QVERIFY(ClientFixture::waitForDocument(f.main()->browserView(), pageAddress(u"?ac=main")));
    QVERIFY(!f.login());
    QVERIFY(f.client().flow().state().LoggedIn);
}

void tst_SessionGui::loginPageWithParameterCountsAsLogin()
{
    QVERIFY(ClientFixture::waitForDocument(f.login()->browserView(), loginAddress()));
    // The extra parameter makes this differ from the login address, which the flow counts as a
    // login; SessionUrl keeps the address exactly as it was visited.
    const QString withParameter = loginAddress() + u"&from=main"_qs;
    f.login()->browserView()->Navigate(withParameter);
    YF_TRY_VERIFY(f.main());
    QCOMPARE(f.client().flow().state().SessionUrl, withParameter);
}

void tst_SessionGui::linkToFragmentOfLoginPageIsNoLogin()
{
    BrowserView* browser = f.login()->browserView();
    QVERIFY(ClientFixture::waitForDocument(browser, loginAddress()));
    // <a href="#">忘记密码</a>: the login page, at another place of the same document.
    QVERIFY(ClientFixture::clickElement(browser, u"forgot"_qs));
    // The location is compared exactly, so the trailing '#' must appear as it stands.
    YF_TRY_COMPARE(browser->LocationURL(), loginAddress() + u'#');
    // Then a frame of the page completes, which runs the login check.
    ClientFixture::DocumentSpy spy(browser);
    const QString frame = loginAddress() + u"&frame=1"_qs;
    // The relative src resolves against the page's origin to the same address as the frame
    // variable. That address has a further parameter, which the flow would count as a login if it
    // were judged alone. The top document is still at the login address plus '#', which counts as
    // no login.
    browser->page()->runJavaScript(
        u"var f = document.createElement('iframe');"
        u" f.src = '/?fun=login&frame=1'; document.body.appendChild(f);"_qs);
    QVERIFY(spy.wait(frame));
    QVERIFY(!f.main());
    QVERIFY(!f.client().flow().state().LoggedIn);
    QVERIFY(f.login()->isVisible());
    QCOMPARE(f.ended, 0);
}

void tst_SessionGui::logout_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("logout link") << u"link"_qs;
    QTest::newRow("session expired") << u"expired"_qs;
    QTest::newRow("frame at login page") << u"frame"_qs;
}

void tst_SessionGui::logout()
{
    QFETCH(QString, how);
    QVERIFY(f.logIn());
    QPointer<MainWindow> main = f.main();
    BrowserView* browser = main->browserView();
    // Three ways a session ends: the page's own logout link clicked by script, a page requested
    // after the service dropped every session, and a page whose frames reach the login page. Each
    // must lead back to a shown login window.
    if (how == u"link") {
        browser->page()->runJavaScript(u"document.getElementById('logout').click();"_qs);
    } else if (how == u"expired") {
        ClientFixture::service().expireSessions();
        browser->Navigate(pageAddress(u"?ac=import"));
    } else {
        browser->Navigate(pageAddress(u"?ac=frames"));
    }

    YF_TRY_VERIFY(!f.main());
    YF_TRY_VERIFY(!main);
    YF_TRY_VERIFY(f.login());
    QVERIFY(ClientFixture::waitForDocument(f.login()->browserView(), loginAddress()));
    QVERIFY(f.login()->isVisible());
    QVERIFY(!f.client().flow().state().LoggedIn);
    // The one trim comes from the main window's unload. No question was asked and the program goes
    // on.
    QCOMPARE(f.memory.trims, 1);
    QVERIFY(f.boxTexts.isEmpty());
    QCOMPARE(f.ended, 0);
    // And in again.
    QVERIFY(f.logIn());
}

void tst_SessionGui::exitCommand_data()
{
    QTest::addColumn<int>("answer");
    // The column holds an int, so the button is stored as int and cast back in the test.
    QTest::newRow("OK") << int(QMessageBox::Ok);
    QTest::newRow("Cancel") << int(QMessageBox::Cancel);
}

void tst_SessionGui::exitCommand()
{
    QFETCH(int, answer);
    QVERIFY(f.logIn());
    f.answer = static_cast<QMessageBox::StandardButton>(answer);
    // The exit command is found by the action's object name and triggered as the menu would
    // trigger it.
    f.main()->findChild<QAction*>(u"mnExit"_qs)->trigger();
    QCOMPARE(f.boxTexts, QStringList{u"确定要退出吗？"_qs});
    const bool ok = answer == QMessageBox::Ok;
    // OK ends the program once and trims once. Cancel leaves the session logged in without a trim.
    YF_TRY_COMPARE(f.ended, ok ? 1 : 0);
    QCOMPARE(f.client().flow().state().LoggedIn, !ok);
    QCOMPARE(f.memory.trims, ok ? 1 : 0);
    QVERIFY(f.main() && f.main()->isVisible());
}

void tst_SessionGui::exitQuestionSpeaksChinese()
{
    QVERIFY(f.logIn());
    // From here a real QMessageBox is shown instead of the fixture's recorded answer.
    f.showRealMessageBoxes();
    QString title;
    QStringList buttons;
    QString defaultButton;
    f.main()->findChild<QAction*>(u"mnExit"_qs)->trigger();
    // Modal over the main window, without an event loop of its own.
    YF_TRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QCOMPARE(box->parentWidget(), f.main());
    // Title, button texts and default button are read before the click closes the box.
    title = box->windowTitle();
    for (QAbstractButton* button : box->buttons())
        buttons << button->text();
    defaultButton = box->defaultButton()->text();
    box->button(QMessageBox::Cancel)->click();
    QCOMPARE(title, u"云帆讯达"_qs);
    // Sorting makes the comparison independent of the button order, which QMessageBox lays out by
    // platform style.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{u"取消"_qs, u"确定"_qs}));
    QCOMPARE(defaultButton, u"确定"_qs);
    QCOMPARE(f.ended, 0);
}

void tst_SessionGui::userCloseOfMainWindowAsks()
{
    QVERIFY(f.logIn());
    f.answer = QMessageBox::Cancel;
    // With Cancel the first close request is refused and the window stays.
    requestCloseAsUser(f.main());
    YF_TRY_COMPARE(f.boxTexts, QStringList{u"确定要退出吗？"_qs});
    QVERIFY(f.main()->isVisible());
    QCOMPARE(f.ended, 0);

    f.answer = QMessageBox::Ok;
    // The second request with OK ends the program. The first answer left no trim behind.
    requestCloseAsUser(f.main());
    YF_TRY_COMPARE(f.ended, 1);
    // Ending the program runs no unload: the only trim is the exit's own.
    QCOMPARE(f.memory.trims, 1);
}

void tst_SessionGui::programCloseOfMainWindowDoesNotAsk()
{
    QVERIFY(f.logIn());
    QPointer<MainWindow> main = f.main();
    // A close from the program itself rather than the user asks nothing. With nothing left on
    // screen the program ends, after the unload's trim.
    main->close();
    QVERIFY(f.boxTexts.isEmpty());
    YF_TRY_VERIFY(!main);
    QCOMPARE(f.memory.trims, 1);
    QCOMPARE(f.ended, 1);
}

void tst_SessionGui::userCloseOfLoginWindowEndsProgram()
{
    YF_TRY_VERIFY(f.login()->isVisible());
    // Closing the login window as the user ends the program without a question.
    requestCloseAsUser(f.login());
    YF_TRY_COMPARE(f.ended, 1);
    QVERIFY(f.boxTexts.isEmpty());
}

void tst_SessionGui::loginPageGoesOnInMainWindow_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("logout") << u"logout"_qs;
    QTest::newRow("exit from the main window") << u"exit"_qs;
    QTest::newRow("login window closed") << u"login closed"_qs;
}

void tst_SessionGui::loginPageGoesOnInMainWindow()
{
    QFETCH(QString, end);
    QVERIFY(ClientFixture::waitForDocument(f.login()->browserView(), loginAddress()));
    QPointer<BrowserPage> page = f.login()->browserView()->browserPage();
    // The renderer's process id is kept to show later that the main window goes on in the same
    // renderer.
    const qint64 renderer = page->renderProcessPid();
    QVERIFY(renderer > 0);

    if (end == u"login closed") {
        // With the login window closed the program ends, and its page is destroyed with it.
        requestCloseAsUser(f.login());
        YF_TRY_COMPARE(f.ended, 1);
        YF_TRY_VERIFY(!page);
        return;
    }

    // The main window shows its pages in the login window's page and renderer, with nothing to
    // go back to, at the normal size even where the user had zoomed the login page.
    f.login()->browserView()->zoomIn();
    QVERIFY(f.logIn());
    // The very same page object now belongs to the main window.
    QCOMPARE(f.main()->browserView()->browserPage(), page.data());
    QCOMPARE(page->renderProcessPid(), renderer);
    QCOMPARE(page->url().toString(), pageAddress(u"?ac=main"));
    QVERIFY(!page->history()->canGoBack());
    QCOMPARE(f.main()->browserView()->zoomFactor(), 1.0);

    if (end == u"logout") {
        // The page goes with the main window; the next login window has a page of its own,
        // which goes on in the next main window.
        page->runJavaScript(u"document.getElementById('logout').click();"_qs);
        // Both conditions are checked in one retry, because the main window goes before the new
        // login window appears.
        YF_TRY_VERIFY(!f.main() && f.login());
        YF_TRY_VERIFY(!page);
        QVERIFY(ClientFixture::waitForDocument(f.login()->browserView(), loginAddress()));
        QPointer<BrowserPage> next = f.login()->browserView()->browserPage();
        QVERIFY(f.logIn());
        QCOMPARE(f.main()->browserView()->browserPage(), next.data());
    } else {
        f.main()->findChild<QAction*>(u"mnExit"_qs)->trigger();
        YF_TRY_COMPARE(f.ended, 1);
        // The page is checked without retrying, so stopping the fixture must already have
        // destroyed it.
        f.stop();
        QVERIFY(!page);
    }
}

YF_GUI_TEST_MAIN(tst_SessionGui)
#include "tst_session_gui.moc"
