/*
 * Tests each page command of the main window's menu within one logged-in session that all test
 * functions share. initTestCase() logs in and cleanupTestCase() ends the session. Each row of
 * command_data() is named after a menu action's object name and holds the query that action must
 * request. Later tests repeat a command and overlap two commands. The last one expires the
 * sessions and logs in again.
 */
#include "ClientFixture.h"
#include "GuiTestMain.h"
#include "browser/BrowserView.h"
#include "session/ServiceAddress.h"
#include "windows/main/MainWindow.h"

#include <QAction>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>

// Every page command of the main window's menu, in one logged-in session.
class tst_PageCommandsGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void command_data();
    void command();
    void sameCommandTwiceNavigatesTwice();
    void commandWhilePageStillLoads();

private:
    ClientFixture f;
};

void tst_PageCommandsGui::initTestCase()
{
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
    f.start();
    QVERIFY(f.logIn());
}

void tst_PageCommandsGui::cleanupTestCase()
{
    f.stop();
}

void tst_PageCommandsGui::command_data()
{
    // Two rows, mnSetting and mnAlert, both expect ?ac=setting.
    QTest::addColumn<QString>("request");

    QTest::newRow("mnImport") << u"?ac=import"_qs;
    QTest::newRow("mnSend") << u"?ac=send"_qs;
    QTest::newRow("mnHistory") << u"?ac=history"_qs;
    QTest::newRow("mnTime") << u"?ac=time"_qs;
    QTest::newRow("mnReceive") << u"?ac=receive"_qs;
    QTest::newRow("mnState") << u"?ac=state"_qs;
    QTest::newRow("mnCard") << u"?ac=card"_qs;
    QTest::newRow("mnCardIO") << u"?ac=card_io&fun=export"_qs;
    QTest::newRow("mnUserinfo") << u"?info"_qs;
    QTest::newRow("mnPay") << u"?ac=pay"_qs;
    QTest::newRow("mnVoucher") << u"?ac=voucher"_qs;
    QTest::newRow("mnConsume") << u"?ac=consume"_qs;
    QTest::newRow("mnEditpwd") << u"?fun=edit"_qs;
    QTest::newRow("mnSetting") << u"?ac=setting"_qs;
    QTest::newRow("mnAlert") << u"?ac=setting"_qs;
}

void tst_PageCommandsGui::command()
{
    QFETCH(QString, request);
    QVERIFY(f.main());
    // The row's tag is the action's object name; a tag with no such action leaves action null and
    // fails the next check.
    auto* action = f.main()->findChild<QAction*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(action);
    QVERIFY(action->isEnabled() && action->isVisible() && !action->isCheckable());
    QVERIFY(action->shortcut().isEmpty());

    // The request list is cleared before the trigger, so the exact comparison below allows this
    // one GET and nothing else.
    ClientFixture::service().clearRequests();
    ClientFixture::DocumentSpy documents(f.main()->browserView());
    action->trigger();
    QVERIFY(documents.wait(pageAddress(request)));
    YF_TRY_COMPARE(ClientFixture::service().requests(), QStringList{u"GET /"_qs + request});
    // A page command changes nothing else.
    QCOMPARE(f.main()->windowTitle(), u"云帆讯达客户系统 V2.8"_qs);
    QVERIFY(f.client().flow().state().LoggedIn);
}

void tst_PageCommandsGui::sameCommandTwiceNavigatesTwice()
{
    auto* action = f.main()->findChild<QAction*>(u"mnHistory"_qs);
    const QString address = pageAddress(u"?ac=history");
    ClientFixture::DocumentSpy first(f.main()->browserView());
    action->trigger();
    QVERIFY(first.wait(address));
    // Clearing after the first load proves that the second trigger, to the same address, sends a
    // request of its own.
    ClientFixture::service().clearRequests();
    ClientFixture::DocumentSpy second(f.main()->browserView());
    action->trigger();
    QVERIFY(second.wait(address));
    QCOMPARE(ClientFixture::service().requests(), QStringList{u"GET /?ac=history"_qs});
}

void tst_PageCommandsGui::commandWhilePageStillLoads()
{
    // A command given while the page of the one before is still on its way: the engine's own
    // report of a finished load comes once for both, and may carry the first page's address.
    // Each completed document, and so a logout, must still be seen.
    BrowserView* view = f.main()->browserView();
    int engineReports = 0;
    // The connection lives only as long as context, so the lambda never outlives engineReports,
    // which it captures by reference.
    QObject context;
    connect(view->page(), &QWebEnginePage::loadingChanged, &context,
            [&](const QWebEngineLoadingInfo& info) {
                // These counts only go to the log; the test's checks rest on the DocumentSpy
                // alone.
                if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus &&
                    info.url() == QUrl(pageAddress(u"?ac=history")))
                    ++engineReports;
            });
    for (int round = 0; round < 10; ++round) {
        ClientFixture::service().clearRequests();
        ClientFixture::DocumentSpy documents(view);
        f.main()->findChild<QAction*>(u"mnSetting"_qs)->trigger();
        // The history command is given once the setting request has reached the service, while the
        // setting page is still loading.
        YF_TRY_VERIFY(ClientFixture::service().requests().contains(u"GET /?ac=setting"_qs));
        f.main()->findChild<QAction*>(u"mnHistory"_qs)->trigger();
        QVERIFY(documents.wait(pageAddress(u"?ac=history")));
    }
    qInfo("the engine itself reported %d of 10 of these loads as finished at their address",
          engineReports);
    // A page command that ends at the login page, while another page still loads, logs out.
    ClientFixture::service().expireSessions();
    f.main()->findChild<QAction*>(u"mnSetting"_qs)->trigger();
    f.main()->findChild<QAction*>(u"mnHistory"_qs)->trigger();
    YF_TRY_VERIFY(!f.main() && f.login());
    // Logs in again, so the session ends logged in as the other tests leave it.
    QVERIFY(f.logIn());
}

YF_GUI_TEST_MAIN(tst_PageCommandsGui)
#include "tst_pagecommands_gui.moc"
