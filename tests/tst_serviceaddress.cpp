#include "session/ServiceAddress.h"

#include <QTest>

class tst_ServiceAddress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void baseAndLoginAddress();
};

void tst_ServiceAddress::baseAndLoginAddress()
{
    // The host this build was configured for (SERVICE_HOST).
    const QString host = QStringLiteral(YF_TEST_SERVICE_HOST);
    QCOMPARE(ServiceBaseUrl(), u"http://"_qs + host + u":8011/"_qs);
    // One slash, then the question mark: the session flow compares addresses exactly.
    QCOMPARE(loginAddress(), u"http://"_qs + host + u":8011/?fun=login"_qs);
    QCOMPARE(pageAddress(u"?ac=card_io&fun=export"),
             u"http://"_qs + host + u":8011/?ac=card_io&fun=export"_qs);
}

QTEST_APPLESS_MAIN(tst_ServiceAddress)
#include "tst_serviceaddress.moc"
