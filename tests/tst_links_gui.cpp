#include "ClientFixture.h"
#include "GuiTestMain.h"
#include "browser/BrowserView.h"
#include "browser/ErrorPanel.h"
#include "browser/PopupWindow.h"
#include "session/ServiceAddress.h"
#include "windows/login/LoginWindow.h"
#include "windows/main/MainWindow.h"

#include <QPushButton>

// Where each address a page offers ends up, in the login window and in the main window: only
// web addresses of other sites (and mail) reach the desktop, whatever way the page tries.
class tst_LinksGui : public QObject
{
    Q_OBJECT

public:
    // Blocked: the engine itself shows its blocked page (about:blank#blocked) in the window.
    enum Outcome
    {
        InWindow,
        PopUp,
        Desktop,
        Nowhere,
        Blocked
    };
    Q_ENUM(Outcome)

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void target_data();
    void target();
    void serviceRedirectToAnotherHostStaysInWindow_data();
    void serviceRedirectToAnotherHostStaysInWindow();

private:
    [[nodiscard]] bool prepare(bool inMain);
    BrowserView* view() const;
    QList<PopupWindow*> popUps() const;
    // Puts a link or button of the given way at the page's top left, and clicks it as a user.
    [[nodiscard]] bool clickProbe(const QString& id, const QString& way, const QString& address,
                                  int top, bool confirm);

    ClientFixture f;
    bool m_inMain = false;
    bool m_running = false;
};

void tst_LinksGui::initTestCase()
{
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
}

void tst_LinksGui::cleanup()
{
    for (PopupWindow* window : popUps())
        delete window;
    if (QTest::currentTestFailed()) {
        f.stop();
        m_running = false;
    }
}

BrowserView* tst_LinksGui::view() const
{
    return m_inMain ? f.main()->browserView() : f.login()->browserView();
}

QList<PopupWindow*> tst_LinksGui::popUps() const
{
    QList<PopupWindow*> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* popUp = qobject_cast<PopupWindow*>(window); popUp && popUp->isVisible())
            found << popUp;
    }
    return found;
}

bool tst_LinksGui::prepare(bool inMain)
{
    m_inMain = inMain;
    f.shell.opened.clear();
    if (!m_running || (inMain ? !f.main() : (f.main() || !f.login()))) {
        f.start();
        m_running = true;
        if (inMain && !f.logIn())
            return false;
    }
    const QString start = inMain ? pageAddress(u"?ac=main") : loginAddress();
    if (!ClientFixture::waitForDocument(view(), start)) {
        ClientFixture::DocumentSpy documents(view());
        view()->Navigate(start);
        if (!documents.wait(start))
            return false;
    }
    return true;
}

bool tst_LinksGui::clickProbe(const QString& id, const QString& way, const QString& address,
                              int top, bool confirm)
{
    const QString script = uR"JS((function (id, way, address, top) {
    // In place of the probe an earlier case left on the page.
    var earlier = document.getElementById(id);
    if (earlier)
        earlier.remove();
    var element = document.createElement(way === 'window.open' ? 'button' : 'a');
    element.id = id;
    element.textContent = id;
    element.style.cssText = 'position:fixed;left:4px;width:120px;height:20px;display:block;' +
        'background:#ff0;z-index:1000;top:' + top + 'px';
    if (way === 'window.open') {
        element.onclick = function () { try { window.open(address); } catch (e) {} };
    } else {
        element.setAttribute('href', address);
        if (way === 'target=_blank')
            element.target = '_blank';
    }
    document.body.appendChild(element);
    return true;
})(%1, %2, %3, %4))JS"_qs;
    const auto quoted = [](const QString& text) -> QString {
        QString escaped = text;
        escaped.replace(u'\\', u"\\\\"_qs).replace(u'\'', u"\\'"_qs);
        return u'\'' + escaped + u'\'';
    };
    if (ClientFixture::evaluate(
            view(), script.arg(quoted(id), quoted(way), quoted(address)).arg(top)) != u"true")
        return false;
    // A real click: pages open windows only on a user's gesture. A page that leaves on the
    // click cannot say it had it.
    return ClientFixture::clickElement(view(), id, Qt::LeftButton,
                                       confirm ? ClientFixture::PageAfterClick::Answers
                                               : ClientFixture::PageAfterClick::Busy);
}

void tst_LinksGui::target_data()
{
    QTest::addColumn<bool>("inMain");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("address");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("opened");

    const QString host = QUrl(ServiceBaseUrl()).host();
    struct Target
    {
        const char* name;
        QString address;
        Outcome outcome; // for a link; new windows of the service are pop-ups
        QString opened;
    };
    const QList<Target> targets = {
        {"other host, http", u"http://www.lanyue.cn/"_qs, Desktop, u"http://www.lanyue.cn/"_qs},
        {"other host, https", u"https://pay.example.test/order?id=7"_qs, Desktop,
         u"https://pay.example.test/order?id=7"_qs},
        {"HTTPS: in capitals", u"HTTPS://Pay.Example.test/"_qs, Desktop,
         u"https://pay.example.test/"_qs},
        {"look-alike host", u"http://"_qs + host + u".example.test:8011/?ac=main"_qs, Desktop,
         u"http://"_qs + host + u".example.test:8011/?ac=main"_qs},
        {"mailto", u"mailto:service@lanyue.cn"_qs, Desktop, u"mailto:service@lanyue.cn"_qs},
        {"file: executable", u"file:///usr/bin/xterm"_qs, Nowhere, QString()},
        {"smb:", u"smb://fileserver/share/setup.exe"_qs, Nowhere, QString()},
        {"javascript:", u"javascript:void(document.title='x')"_qs, Nowhere, QString()},
        {"data:", u"data:text/html,<h1>x</h1>"_qs, Nowhere, QString()},
        {"custom scheme", u"ms-settings:display"_qs, Nowhere, QString()},
        {"unparsable", u"http://exa mple.test:99999/"_qs, Nowhere, QString()},
    };
    for (const bool inMain : {false, true}) {
        const QString same = inMain ? pageAddress(u"?ac=import") : loginAddress();
        for (const QString& way : {u"window.open"_qs, u"target=_blank"_qs, u"link"_qs}) {
            const QByteArray prefix =
                (inMain ? "main window, " : "login window, ") + way.toUtf8() + ", ";
            QTest::newRow(QByteArray(prefix + "same host").constData())
                << inMain << way << same << (way == u"link" ? InWindow : PopUp) << QString();
            for (const Target& t : targets) {
                // A link to an address that does not parse leads to the engine's blocked page.
                const bool blocked = way == u"link" && t.address.contains(u' ');
                QTest::newRow(QByteArray(prefix + t.name).constData())
                    << inMain << way << t.address << (blocked ? Blocked : t.outcome) << t.opened;
            }
        }
    }
}

void tst_LinksGui::target()
{
    QFETCH(bool, inMain);
    QFETCH(QString, way);
    QFETCH(QString, address);
    QFETCH(Outcome, outcome);
    QFETCH(QString, opened);
    QVERIFY(prepare(inMain));
    const QString start = view()->LocationURL();
    ClientFixture::DocumentSpy documents(view());
    QVERIFY(clickProbe(u"probe"_qs, way, address, 4, outcome != InWindow && outcome != Blocked));

    switch (outcome) {
    case InWindow:
        QVERIFY(documents.wait(address));
        QCOMPARE(view()->LocationURL(), address);
        break;
    case PopUp: {
        YF_TRY_COMPARE(popUps().size(), 1);
        QVERIFY(ClientFixture::waitForDocument(popUps().first()->view(), address));
        break;
    }
    case Blocked:
        YF_TRY_VERIFY(view()->LocationURL() != start);
        QCOMPARE(QUrl(view()->LocationURL()).scheme(), u"about"_qs);
        // No document of the service: in the login window this is no login.
        QCOMPARE(bool(f.main()), inMain);
        QVERIFY(prepare(inMain));
        [[fallthrough]];
    case Desktop:
    case Nowhere: {
        if (outcome == Desktop)
            YF_TRY_VERIFY(f.shell.opened.contains(opened));
        // Nothing else to wait for when an address goes nowhere: a second address that does
        // reach the desktop, the same way, marks the end of the first one's handling.
        const QString sentinel = u"http://sentinel.example.test/"_qs;
        QVERIFY(clickProbe(u"sentinel"_qs, way, sentinel, 40, true));
        YF_TRY_VERIFY(f.shell.opened.contains(sentinel));
        f.shell.opened.removeOne(sentinel);
        QCOMPARE(f.shell.opened, opened.isEmpty() ? QStringList() : QStringList{opened});
        QCOMPARE(view()->LocationURL(), start);
        QVERIFY(popUps().isEmpty());
        break;
    }
    }
    if (outcome != Desktop)
        QVERIFY(f.shell.opened.isEmpty());
    // The login window still waits for a login.
    QCOMPARE(bool(f.main()), inMain);
}

void tst_LinksGui::serviceRedirectToAnotherHostStaysInWindow_data()
{
    QTest::addColumn<bool>("inMain");
    QTest::newRow("login window") << false;
    QTest::newRow("main window") << true;
}

void tst_LinksGui::serviceRedirectToAnotherHostStaysInWindow()
{
    // The service sends the browser on to a sign-on or payment site of its own choosing; here
    // one that does not answer (nothing listens on 127.0.0.2).
    QFETCH(bool, inMain);
    QVERIFY(prepare(inMain));
    const QString start = view()->LocationURL();
    view()->Navigate(pageAddress(u"?ac=elsewhere"));
    ErrorPanel* panel = view()->errorPanel();
    YF_TRY_VERIFY(panel->isVisible());
    QVERIFY(f.shell.opened.isEmpty());
    QCOMPARE(panel->title(), u"无法连接到 127.0.0.2"_qs);
    QVERIFY2(panel->detail().contains(u"服务器拒绝了连接"_qs), qPrintable(panel->detail()));
    QCOMPARE(bool(f.main()), inMain);

    // The way back: the page shown before.
    auto* back = panel->findChild<QPushButton*>(u"Back"_qs);
    QVERIFY(back && back->isVisible());
    ClientFixture::DocumentSpy documents(view());
    back->click();
    QVERIFY(documents.wait(start));
    YF_TRY_VERIFY(!panel->isVisible());
    QCOMPARE(bool(f.main()), inMain);
    QVERIFY(f.shell.opened.isEmpty());
}

YF_GUI_TEST_MAIN(tst_LinksGui)
#include "tst_links_gui.moc"
