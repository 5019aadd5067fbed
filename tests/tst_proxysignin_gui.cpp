#include "ClientFixture.h"
#include "CountingProxy.h"
#include "GuiTestMain.h"
#include "SignInPerson.h"
#include "browser/BrowserView.h"
#include "browser/ErrorPanel.h"
#include "session/ServiceAddress.h"
#include "windows/login/LoginWindow.h"
#include "windows/main/MainWindow.h"

#include <QPointer>
#include <QPushButton>

// A proxy that wants a user name and password, as offices run them: the client asks in a dialog
// of its own, over the window whose page goes through the proxy.
//
// The whole program runs behind the proxy of the test on loopback, which the environment names
// before the engine starts, as an office's settings do.
class tst_ProxySignInGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void proxySignIn_data();
    void proxySignIn();
    void proxyCancelled();

private:
    ClientFixture f;
    CountingProxy m_proxy{StandinService::DefaultPort};
};

void tst_ProxySignInGui::initTestCase()
{
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
    QVERIFY(m_proxy.listen());
    // Only the environment's proxy, read by the engine when it starts. The engine sends no
    // loopback address through a proxy unless no_proxy says "<-loopback>".
    for (const char* name :
         {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "HTTP_PROXY", "HTTPS_PROXY",
          "https_proxy", "ALL_PROXY", "all_proxy", "NO_PROXY", "QTWEBENGINE_CHROMIUM_FLAGS"})
        qunsetenv(name);
    qputenv("http_proxy", "http://127.0.0.1:" + QByteArray::number(m_proxy.port()));
    qputenv("no_proxy", "<-loopback>");
}

void tst_ProxySignInGui::init()
{
    m_proxy.requireSignIn(u"staff"_qs, u"office-2853"_qs);
    m_proxy.clearRequests();
}

void tst_ProxySignInGui::cleanup()
{
    f.stop();
}

void tst_ProxySignInGui::proxySignIn_data()
{
    QTest::addColumn<QList<Reply>>("replies");
    const QString user = u"staff"_qs;
    const QString password = u"office-2853"_qs;
    QTest::newRow("right password") << QList<Reply>{signIn(user, password)};
    QTest::newRow("wrong, then right password")
        << QList<Reply>{signIn(user, u"wrong"_qs), signIn(user, password)};
}

void tst_ProxySignInGui::proxySignIn()
{
    QFETCH(QList<Reply>, replies);
    SignInPerson person(replies);
    f.start();
    // The login through the proxy, and the main window's pages after it.
    QVERIFY(f.logIn());
    QCOMPARE(person.questions.size(), replies.size());
    for (qsizetype i = 0; i < person.questions.size(); ++i) {
        const Question& question = person.questions.at(i);
        QCOMPARE(question.who,
                 u"代理服务器 127.0.0.1:%1 要求输入用户名和密码。"_qs.arg(m_proxy.port()));
        QCOMPARE(question.realm, u"提示："_qs + CountingProxy::DefaultRealm);
        QVERIFY(question.plainText);
        QCOMPARE(question.refused, i > 0);
    }
    QCOMPARE(m_proxy.refusedWrong(), replies.size() - 1);
    QVERIFY(m_proxy.admitted() > 0);
    BrowserView* view = f.main()->browserView();
    view->Navigate(pageAddress(u"?ac=import"));
    QVERIFY(ClientFixture::waitForDocument(view, pageAddress(u"?ac=import")));
    QCOMPARE(person.questions.size(), replies.size());
}

void tst_ProxySignInGui::proxyCancelled()
{
    SignInPerson person({cancel(), signIn(u"staff"_qs, u"office-2853"_qs)});
    f.start();
    YF_TRY_VERIFY(f.login());
    BrowserView* view = f.login()->browserView();
    ErrorPanel* panel = view->errorPanel();
    // The window says that the proxy wants a sign-in; it does not blame the service, nor ask
    // again by itself.
    YF_TRY_VERIFY(panel->isVisible());
    QCOMPARE(panel->title(), u"代理服务器要求登录"_qs);
    QCOMPARE(person.questions.size(), 1);
    QVERIFY(!f.main());
    QVERIFY(!view->isRetrying());

    // Retry asks again, and the right password shows the login page.
    auto* retry = panel->findChild<QPushButton*>();
    QVERIFY(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    QVERIFY(ClientFixture::waitForDocument(view, loginAddress()));
    YF_TRY_VERIFY(!panel->isVisible());
    QCOMPARE(person.questions.size(), 2);
}

YF_GUI_TEST_MAIN(tst_ProxySignInGui)
#include "tst_proxysignin_gui.moc"
