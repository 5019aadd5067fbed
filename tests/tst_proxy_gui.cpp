#include "ClientFixture.h"
#include "CountingProxy.h"
#include "GuiTestMain.h"
#include "StandinService.h"

#include <QProcess>
#include <QProcessEnvironment>

// The client takes the proxy of its environment (http_proxy, no_proxy) for its pages. The
// client runs as its own program, as a user starts it, so that the engine reads the
// environment at its start; the proxy and the stand-in run in the test, on loopback.
//
// The engine never sends loopback addresses through a proxy unless no_proxy names
// "<-loopback>"; the test does that so that the stand-in on 127.0.0.1 can stand for the service.
class tst_ProxyGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void environmentProxy_data();
    void environmentProxy();
};

void tst_ProxyGui::initTestCase()
{
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
}

void tst_ProxyGui::environmentProxy_data()
{
    QTest::addColumn<QString>("noProxy");
    QTest::addColumn<bool>("throughProxy");
    QTest::newRow("pages through the proxy") << u"<-loopback>"_qs << true;
    QTest::newRow("no_proxy names the service") << u"<-loopback>,127.0.0.1"_qs << false;
}

void tst_ProxyGui::environmentProxy()
{
    QFETCH(QString, noProxy);
    QFETCH(bool, throughProxy);
    StandinService& service = ClientFixture::service();
    service.clearRequests();
    CountingProxy proxy(StandinService::DefaultPort);
    QVERIFY(proxy.listen());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only the environment's proxy: no desktop's proxy settings, no other proxy variables.
    for (const QString& name :
         {u"XDG_CURRENT_DESKTOP"_qs, u"DESKTOP_SESSION"_qs, u"KDE_FULL_SESSION"_qs,
          u"HTTP_PROXY"_qs, u"HTTPS_PROXY"_qs, u"https_proxy"_qs, u"ALL_PROXY"_qs, u"all_proxy"_qs,
          u"NO_PROXY"_qs, u"QTWEBENGINE_CHROMIUM_FLAGS"_qs})
        environment.remove(name);
    environment.insert(u"http_proxy"_qs, u"http://127.0.0.1:%1"_qs.arg(proxy.port()));
    environment.insert(u"no_proxy"_qs, noProxy);

    QProcess client;
    client.setProcessEnvironment(environment);
    client.setProcessChannelMode(QProcess::ForwardedChannels);
    client.start(QStringLiteral(CLIENT_PROGRAM), {});
    QVERIFY(client.waitForStarted());

    const QString loginPage = u"GET /?fun=login"_qs;
    QVERIFY(ClientFixture::waitFor([&] { return service.requests().contains(loginPage); }, 60000));
    if (throughProxy)
        QVERIFY2(proxy.requests().contains(u"GET http://127.0.0.1:8011/?fun=login"_qs),
                 qPrintable(proxy.requests().join(u", ")));
    else
        QVERIFY2(proxy.requests().isEmpty(), qPrintable(proxy.requests().join(u", ")));

    client.terminate();
    QVERIFY(client.waitForFinished(20000));
}

YF_GUI_TEST_MAIN(tst_ProxyGui)
#include "tst_proxy_gui.moc"
