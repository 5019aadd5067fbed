#include "session/PageCommand.h"
#include "session/ServiceAddress.h"

#include <QTest>

class tst_ServiceAddress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void baseAndLoginAddress();
    void commandTable_data();
    void commandTable();
    void commandsInMenuOrder();
};

void tst_ServiceAddress::baseAndLoginAddress()
{
    // The host this build was configured for (SERVICE_HOST).
    const QString host = QStringLiteral(YF_TEST_SERVICE_HOST);
    QCOMPARE(ServiceBaseUrl(), u"http://"_qs + host + u":8011/"_qs);
    // One slash, then the question mark: the session flow compares addresses exactly.
    QCOMPARE(LoginUrl(), u"http://"_qs + host + u":8011/?fun=login"_qs);
    QCOMPARE(pageAddress(u"?ac=card_io&fun=export"),
             u"http://"_qs + host + u":8011/?ac=card_io&fun=export"_qs);
}

void tst_ServiceAddress::commandTable_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("mnImport") << u"mnSms"_qs << u"短信发送(&I)"_qs << u"?ac=import"_qs;
    QTest::newRow("mnSend") << u"mnSms"_qs << u"通讯录发送(&S)"_qs << u"?ac=send"_qs;
    QTest::newRow("mnHistory") << u"mnSms"_qs << u"发送记录(&H)"_qs << u"?ac=history"_qs;
    QTest::newRow("mnTime") << u"mnSms"_qs << u"定时短信(&T)"_qs << u"?ac=time"_qs;
    QTest::newRow("mnReceive") << u"mnSms"_qs << u"短信互动"_qs << u"?ac=receive"_qs;
    QTest::newRow("mnState") << u"mnSms"_qs << u"短信状态"_qs << u"?ac=state"_qs;
    QTest::newRow("mnCard") << u"mnCustomer"_qs << u"通讯录管理(&C)"_qs << u"?ac=card"_qs;
    QTest::newRow("mnCardIO") << u"mnCustomer"_qs << u"客户资料备份"_qs
                              << u"?ac=card_io&fun=export"_qs;
    QTest::newRow("mnUserinfo") << u"mnUser"_qs << u"账户信息(&U)"_qs << u"?info"_qs;
    QTest::newRow("mnPay") << u"mnUser"_qs << u"在线充值"_qs << u"?ac=pay"_qs;
    QTest::newRow("mnVoucher") << u"mnUser"_qs << u"充值记录查询"_qs << u"?ac=voucher"_qs;
    QTest::newRow("mnConsume") << u"mnUser"_qs << u"消费记录查询"_qs << u"?ac=consume"_qs;
    QTest::newRow("mnEditpwd") << u"mnUser"_qs << u"修改密码"_qs << u"?fun=edit"_qs;
    QTest::newRow("mnSetting") << u"mnSystem"_qs << u"系统设置(&S)"_qs << u"?ac=setting"_qs;
    QTest::newRow("mnAlert") << u"mnSystem"_qs << u"设置提醒"_qs << u"?ac=setting"_qs;
}

void tst_ServiceAddress::commandTable()
{
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QString, suffix);

    const QString item = QString::fromLatin1(QTest::currentDataTag());
    const QList<PageCommand>& commands = pageCommands();
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [&](const PageCommand& c) { return c.item == item; });
    QVERIFY(found != commands.end());
    QCOMPARE(found->menu, menu);
    QCOMPARE(found->caption, caption);
    QCOMPARE(found->suffix, suffix);
}

void tst_ServiceAddress::commandsInMenuOrder()
{
    QStringList items;
    for (const PageCommand& command : pageCommands())
        items << command.item;
    QCOMPARE(items, (QStringList{u"mnImport"_qs, u"mnSend"_qs, u"mnHistory"_qs, u"mnTime"_qs,
                                 u"mnReceive"_qs, u"mnState"_qs, u"mnCard"_qs, u"mnCardIO"_qs,
                                 u"mnUserinfo"_qs, u"mnPay"_qs, u"mnVoucher"_qs, u"mnConsume"_qs,
                                 u"mnEditpwd"_qs, u"mnSetting"_qs, u"mnAlert"_qs}));
}

QTEST_APPLESS_MAIN(tst_ServiceAddress)
#include "tst_serviceaddress.moc"
