#include "ClientFixture.h"
#include "GuiTestMain.h"
#include "session/BrowserView.h"
#include "session/ServiceAddress.h"
#include "windows/main/zuvex.h"

#include <QAction>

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
    auto* action = f.main()->findChild<QAction*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(action);
    QVERIFY(action->isEnabled() && action->isVisible() && !action->isCheckable());
    QVERIFY(action->shortcut().isEmpty());

    ClientFixture::service().clearRequests();
    action->trigger();
    QVERIFY(ClientFixture::waitForDocument(f.main()->WebBrowser1(), PageAddress(request)));
    YF_TRY_COMPARE(ClientFixture::service().requests(), QStringList{u"GET /"_qs + request});
    // A page command changes nothing else.
    QCOMPARE(f.main()->windowTitle(), u"云帆讯达客户系统 V2.8"_qs);
    QVERIFY(f.client().flow().state().LoggedIn);
}

void tst_PageCommandsGui::sameCommandTwiceNavigatesTwice()
{
    auto* action = f.main()->findChild<QAction*>(u"mnHistory"_qs);
    const QString address = PageAddress(u"?ac=history");
    action->trigger();
    QVERIFY(ClientFixture::waitForDocument(f.main()->WebBrowser1(), address));
    ClientFixture::service().clearRequests();
    action->trigger();
    YF_TRY_COMPARE(ClientFixture::service().requests(), QStringList{u"GET /?ac=history"_qs});
}

YF_GUI_TEST_MAIN(tst_PageCommandsGui)
#include "tst_pagecommands_gui.moc"
