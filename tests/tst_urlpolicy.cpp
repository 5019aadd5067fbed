#include "FakeShell.h"
#include "browser/UrlPolicy.h"
#include "session/ServiceAddress.h"

#include <QTest>

namespace {

// The rule for the service this build talks to.
UrlPolicy policy()
{
    return UrlPolicy(QUrl(ServiceBaseUrl()));
}

} // namespace

// The one rule for what leaves the client and what a client window may show.
class tst_UrlPolicy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rule_data();
    void rule();
    void onlyAllowedAddressesReachTheShell();
};

void tst_UrlPolicy::rule_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("service");
    QTest::addColumn<bool>("outside");
    QTest::addColumn<bool>("inWindow");

    const QString service = ServiceBaseUrl();
    const QString host = QUrl(service).host();
    QTest::newRow("the service's page") << pageAddress(u"?ac=import") << true << false << true;
    QTest::newRow("the service's host in capitals")
        << u"HTTP://"_qs + host.toUpper() + u":8011/?ac=main"_qs << true << false << true;
    QTest::newRow("the service's host, another port")
        << u"http://"_qs + host + u":9000/"_qs << false << false << true;
    QTest::newRow("the service's host over https")
        << u"https://"_qs + host + u":8011/"_qs << false << false << true;
    QTest::newRow("other host, http") << u"http://www.lanyue.cn/"_qs << false << true << true;
    QTest::newRow("other host, https")
        << u"https://pay.example.test/order?id=1"_qs << false << true << true;
    QTest::newRow("HTTPS: in capitals") << u"HTTPS://pay.example.test/"_qs << false << true << true;
    QTest::newRow("look-alike host")
        << u"http://"_qs + host + u".example.test:8011/"_qs << false << true << true;
    QTest::newRow("look-alike user part")
        << u"http://"_qs + host + u":8011@evil.example.test/"_qs << false << true << true;
    QTest::newRow("mailto") << u"mailto:service@lanyue.cn"_qs << false << true << false;
    QTest::newRow("empty mailto") << u"mailto:"_qs << false << false << false;
    QTest::newRow("file: executable") << u"file:///usr/bin/xterm"_qs << false << false << false;
    QTest::newRow("file: share") << u"file://server/share/setup.exe"_qs << false << false << false;
    QTest::newRow("smb:") << u"smb://fileserver/share"_qs << false << false << false;
    QTest::newRow("ftp:") << u"ftp://ftp.lanyue.cn/"_qs << false << false << false;
    QTest::newRow("javascript:") << u"javascript:alert(1)"_qs << false << false << false;
    QTest::newRow("data:") << u"data:text/html,<script>alert(1)</script>"_qs << false << false
                           << false;
    QTest::newRow("blob of another origin")
        << u"blob:http://evil.example.test/0b5e4a3c"_qs << false << false << false;
    QTest::newRow("custom scheme") << u"ms-settings:display"_qs << false << false << false;
    QTest::newRow("custom scheme, no path") << u"foo:bar"_qs << false << false << false;
    QTest::newRow("web address without host")
        << u"http:///etc/passwd"_qs << false << false << false;
    QTest::newRow("unparsable") << u"http://exa mple.test:99999/"_qs << false << false << false;
    QTest::newRow("empty") << QString() << false << false << false;
    QTest::newRow("about:blank") << u"about:blank"_qs << false << false << true;
    QTest::newRow("about:settings") << u"about:settings"_qs << false << false << false;
    QTest::newRow("chrome:") << u"chrome://settings/"_qs << false << false << false;
}

void tst_UrlPolicy::rule()
{
    QFETCH(QString, address);
    QFETCH(bool, service);
    QFETCH(bool, outside);
    QFETCH(bool, inWindow);
    const QUrl url(address);
    QCOMPARE(policy().isServiceAddress(url), service);
    QCOMPARE(policy().mayOpenOutside(url), outside);
    QCOMPARE(UrlPolicy::mayShowInWindow(url, QUrl(pageAddress(u"?ac=browser"))), inWindow);
}

void tst_UrlPolicy::onlyAllowedAddressesReachTheShell()
{
    FakeShell shell;
    // A page's own blob is for its downloads, never for the desktop.
    const QUrl ownBlob(u"blob:"_qs + ServiceBaseUrl() + u"5c1e"_qs);
    QVERIFY(UrlPolicy::mayShowInWindow(ownBlob, QUrl(pageAddress(u"?ac=browser"))));
    QVERIFY(!UrlPolicy::mayShowInWindow(ownBlob, QUrl(u"http://other.example.test/"_qs)));
    QVERIFY(!policy().openOutside(shell, nullptr, ownBlob));
    QVERIFY(!policy().openOutside(shell, nullptr, QUrl(u"smb://fileserver/share"_qs)));
    QVERIFY(policy().openOutside(shell, nullptr, QUrl(u"HTTPS://Pay.Example.test/a b"_qs)));
    QCOMPARE(shell.opened, QStringList{u"https://pay.example.test/a%20b"_qs});
}

QTEST_GUILESS_MAIN(tst_UrlPolicy)
#include "tst_urlpolicy.moc"
