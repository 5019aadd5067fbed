/*
 * Tests desktop notifications from the service's pages through a notification service on the
 * session D-Bus, which m_service runs and records: calls(u"Notify") lists each call as a JSON
 * object, and click() and wasClosed() act on and report a notification by id. Each test function
 * gets a fresh logged-in session from init() and ends it in cleanup(). The helpers show(), text(),
 * openPopup() and notify() return false, an empty string, nullptr or -1 when a step fails or times
 * out, so each test only verifies their result. Qt runs the slots in declaration order, so
 * withoutServiceClientGoesOn(), which stops the bus service, is declared last.
 */
#include "ClientFixture.h"
#include "GuiTestMain.h"
#include "NotificationServiceProcess.h"
#include "StderrCapture.h"
#include "browser/BrowserView.h"
#include "browser/PopupWindow.h"
#include "session/ServiceAddress.h"
#include "windows/login/LoginWindow.h"
#include "windows/main/MainWindow.h"

#include <QDBusConnection>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// Another site: the stand-in answers there too, with the same page.
const QString OtherSite = u"http://127.0.0.2:8012/"_qs;
// The page the tests drive: its buttons notify, close, open and its text spans shown, permission,
// clicked and frames. The same query is used at the service's address and at OtherSite.
const QString NotifyQuery = u"?ac=notify"_qs;

} // namespace

// The service's pages show notifications on the desktop, and only they; a click brings the
// page's window to the front and gives the page its click event; none outlives the session.
class tst_NotificationsGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void servicePageNotifies();
    void clickRaisesThePagesWindow_data();
    void clickRaisesThePagesWindow();
    void pageClosesItsNotification();
    void notificationsWithoutTagStandAlone();
    void otherSitesRefusedWithoutAsking_data();
    void otherSitesRefusedWithoutAsking();
    void sessionEndClosesNotifications_data();
    void sessionEndClosesNotifications();
    // Last: the service leaves the bus.
    void withoutServiceClientGoesOn();

private:
    // Valid only while logged in; once a test logs out, it uses f.login()->browserView() instead.
    BrowserView* mainView() const { return f.main()->browserView(); }
    [[nodiscard]] static bool show(BrowserView* view, const QString& address);
    static QString text(BrowserView* view, const QString& id);
    // The pop-up the notification page opens, showing that page.
    PopupWindow* openPopup();
    // Clicks the page's button and waits for the desktop to show the notification; its id there.
    qint64 notify(BrowserView* view);

    // m_service must be on the bus before any page notifies; m_stderr is made only after
    // initTestCase() has verified its setup.
    ClientFixture f;
    NotificationServiceProcess m_service;
    std::unique_ptr<StderrCapture> m_stderr;
};

void tst_NotificationsGui::initTestCase()
{
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
    QVERIFY(ClientFixture::service().listen(QHostAddress(u"127.0.0.2"_qs), 8012));
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
    QVERIFY(m_service.start());
    // The capture starts after setup and is kept for the whole run, which lets
    // withoutServiceClientGoesOn() read what the client wrote.
    m_stderr = std::make_unique<StderrCapture>();
}

void tst_NotificationsGui::cleanupTestCase()
{
    f.stop();
    m_stderr.reset();
}

void tst_NotificationsGui::init()
{
    f.start();
    QVERIFY(f.logIn());
}

void tst_NotificationsGui::cleanup()
{
    f.stop();
    m_stderr->passOn();
}

bool tst_NotificationsGui::show(BrowserView* view, const QString& address)
{
    // The spy exists before Navigate(), so a document that completes before wait() is called is
    // still counted.
    ClientFixture::DocumentSpy documents(view);
    view->Navigate(address);
    return documents.wait(address);
}

QString tst_NotificationsGui::text(BrowserView* view, const QString& id)
{
    return ClientFixture::evaluate(view, u"document.getElementById('%1').textContent"_qs.arg(id));
}

PopupWindow* tst_NotificationsGui::openPopup()
{
    // Returns nullptr at the first step that fails: the page is not shown, the click fails, or the
    // browser never holds exactly one pop-up.
    if (!show(mainView(), pageAddress(NotifyQuery)) ||
        !ClientFixture::clickElement(mainView(), u"open"_qs) ||
        !ClientFixture::waitFor([&] { return f.client().browser().popups().size() == 1; }))
        return nullptr;
    // The only pop-up at this point is the one that the click on open produced.
    auto* popup = static_cast<PopupWindow*>(f.client().browser().popups().first());
    // The pop-up is returned only once it is visible and shows the notify page, so callers can
    // press its buttons at once.
    return ClientFixture::waitFor([popup] { return popup->isVisible(); }) &&
                   ClientFixture::waitForDocument(popup->view(), pageAddress(NotifyQuery))
               ? popup
               : nullptr;
}

qint64 tst_NotificationsGui::notify(BrowserView* view)
{
    // Calls from earlier tests stay in the list, so only growth counts: with 3 calls recorded, the
    // wait ends when a 4th arrives.
    const qsizetype before = m_service.calls(u"Notify"_qs).size();
    if (!ClientFixture::clickElement(view, u"notify"_qs) ||
        !ClientFixture::waitFor([&] { return m_service.calls(u"Notify"_qs).size() > before; }) ||
        !ClientFixture::waitFor([&] { return text(view, u"shown"_qs) == u"通知已显示"; }))
        return -1;
    // The last recorded call is the one this click produced; its id is what click() and
    // wasClosed() take.
    return m_service.calls(u"Notify"_qs).last().value(u"id"_qs).toInteger();
}

void tst_NotificationsGui::servicePageNotifies()
{
    QVERIFY(show(mainView(), pageAddress(NotifyQuery)));
    // notify() counts too, but the count here is for mid(before): exactly one call may follow the
    // single click.
    const qsizetype before = m_service.calls(u"Notify"_qs).size();
    QVERIFY(notify(mainView()) > 0);
    QCOMPARE(text(mainView(), u"permission"_qs), u"granted"_qs);
    const QList<QJsonObject> shown = m_service.calls(u"Notify"_qs).mid(before);
    QCOMPARE(shown.size(), 1);
    const QJsonObject call = shown.first();
    QCOMPARE(call.value(u"app"_qs).toString(), u"云帆讯达客户系统"_qs);
    // Both the icon and the desktop entry name are the test build's application id.
    QCOMPARE(call.value(u"icon"_qs).toString(), QStringLiteral(YF_TEST_APP_ID));
    QCOMPARE(call.value(u"desktopEntry"_qs).toString(), QStringLiteral(YF_TEST_APP_ID));
    QCOMPARE(call.value(u"summary"_qs).toString(), u"新回复"_qs);
    QCOMPARE(call.value(u"body"_qs).toString(), u"张三：收到，谢谢"_qs);
    // Under the freedesktop notification spec, replaces 0 asks for a new notification rather than
    // an update of an existing one.
    QCOMPARE(call.value(u"replaces"_qs).toInteger(), 0);
    const QJsonArray actions = call.value(u"actions"_qs).toArray();
    // Actions come as key and label pairs, so the count is even; the key "default" is the one the
    // desktop invokes on a click on the notification itself.
    QCOMPARE(actions.size() % 2, 0);
    QVERIFY(actions.contains(u"default"_qs));
    // Nobody was asked.
    QVERIFY(f.boxTexts.isEmpty());
}

void tst_NotificationsGui::clickRaisesThePagesWindow_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("main window") << u"main"_qs;
    QTest::newRow("pop-up") << u"popup"_qs;
    QTest::newRow("login window") << u"login"_qs;
}

void tst_NotificationsGui::clickRaisesThePagesWindow()
{
    QFETCH(QString, where);
    BrowserView* view = mainView();
    if (where == u"popup") {
        // The notification comes from the pop-up's view, so the click must raise the pop-up, not
        // the main window.
        PopupWindow* popup = openPopup();
        QVERIFY(popup);
        view = popup->view();
    } else if (where == u"login") {
        // The login page notifies as the page 桌面通知 does, from a button of its own.
        QVERIFY(ClientFixture::clickElement(mainView(), u"logout"_qs, Qt::LeftButton,
                                            ClientFixture::PageAfterClick::Busy));
        // Logout is finished once the main window is gone and the login window is visible.
        YF_TRY_VERIFY(!f.main() && f.login() && f.login()->isVisible());
        view = f.login()->browserView();
        QVERIFY(ClientFixture::waitForDocument(view, loginAddress()));
        // Adds to the login page the same notify button and shown and clicked spans, so notify()
        // and text() work there unchanged.
        QCOMPARE(ClientFixture::evaluate(
                     view, u"(function () { document.body.insertAdjacentHTML('beforeend',"
                           u" '<p><button id=\"notify\">显示通知</button><span id=\"shown\">"
                           u"</span><span id=\"clicked\"></span></p>');"
                           u" document.getElementById('notify').onclick = function () {"
                           u" Notification.requestPermission().then(function () {"
                           u" var n = new Notification('新回复', { body: '张三：收到，谢谢' });"
                           u" n.onshow = function () {"
                           u" document.getElementById('shown').textContent = '通知已显示'; };"
                           u" n.onclick = function () {"
                           u" document.getElementById('clicked').textContent = '已点击通知'; };"
                           u" }); }; return 'ok'; })()"_qs),
                 u"ok"_qs);
    } else {
        QVERIFY(show(view, pageAddress(NotifyQuery)));
    }
    const qint64 id = notify(view);
    QVERIFY(id > 0);

    // The user is elsewhere when the notification is clicked.
    QWidget elsewhere;
    elsewhere.setWindowTitle(u"另一个窗口"_qs);
    elsewhere.resize(300, 200);
    elsewhere.show();
    elsewhere.activateWindow();
    // Another window holds activation first, so the activation checked after the click can only
    // come from the click.
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));

    m_service.click(id);
    // The window holding the view that notified must become active, and that page's onclick must
    // write its text.
    YF_TRY_VERIFY(view->window()->isActiveWindow());
    YF_TRY_COMPARE(text(view, u"clicked"_qs), u"已点击通知"_qs);
    // The click went to the page that showed the notification alone.
    if (where == u"popup")
        QCOMPARE(text(mainView(), u"clicked"_qs), QString());
}

void tst_NotificationsGui::pageClosesItsNotification()
{
    QVERIFY(show(mainView(), pageAddress(NotifyQuery)));
    const qint64 id = notify(mainView());
    QVERIFY(id > 0);
    QVERIFY(!m_service.wasClosed(id));
    // The page's close button closes its own notification through the service.
    QVERIFY(ClientFixture::clickElement(mainView(), u"close"_qs));
    YF_TRY_VERIFY(m_service.wasClosed(id));
}

void tst_NotificationsGui::notificationsWithoutTagStandAlone()
{
    QVERIFY(show(mainView(), pageAddress(NotifyQuery)));
    const qint64 first = notify(mainView());
    QVERIFY(first > 0);
    // Without clearing this, the second notify() would see the old shown text and return before
    // the page had shown the second notification.
    QVERIFY(
        ClientFixture::evaluate(mainView(), u"document.getElementById('shown').textContent = ''"_qs)
            .isEmpty());
    const qint64 second = notify(mainView());
    // Ids grow, so a second id above the first proves a new notification rather than the first one
    // reused.
    QVERIFY(second > first);
    // A replacement would have closed the first before the second was shown.
    QVERIFY(!m_service.wasClosed(first));
}

void tst_NotificationsGui::otherSitesRefusedWithoutAsking_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("another site in the main window") << u"main"_qs;
    QTest::newRow("frame of another site in a page of the service") << u"frame"_qs;
    QTest::newRow("pop-up gone to another site") << u"popup"_qs;
}

void tst_NotificationsGui::otherSitesRefusedWithoutAsking()
{
    QFETCH(QString, where);
    const qsizetype before = m_service.calls(u"Notify"_qs).size();
    if (where == u"frame") {
        // The frame asks as it loads, and tells the page what it got.
        QVERIFY(show(mainView(), pageAddress(NotifyQuery)));
        // The frame is loaded from OtherSite with fun=ask, and it writes what it got into the
        // parent page's frames span.
        mainView()->page()->runJavaScript(
            u"var f = document.createElement('iframe'); f.src = '%1?ac=notify&fun=ask';"
            u" document.body.appendChild(f);"_qs.arg(OtherSite));
        YF_TRY_COMPARE(text(mainView(), u"frames"_qs), u"notify:denied"_qs);
    } else {
        BrowserView* view = mainView();
        if (where == u"popup") {
            PopupWindow* popup = openPopup();
            QVERIFY(popup);
            view = popup->view();
        }
        // The same page served from OtherSite; its click on notify must end with permission
        // denied.
        QVERIFY(show(view, OtherSite + NotifyQuery));
        QVERIFY(ClientFixture::clickElement(view, u"notify"_qs));
        YF_TRY_COMPARE(text(view, u"permission"_qs), u"denied"_qs);
    }
    // Refused means nothing reached the desktop: no new Notify call, no message box, and no
    // visible dialog. A failure reports the dialog's title.
    QCOMPARE(m_service.calls(u"Notify"_qs).size(), before);
    QVERIFY(f.boxTexts.isEmpty());
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<QDialog*>(window) || !window->isVisible(),
                 qPrintable(window->windowTitle()));
}

void tst_NotificationsGui::sessionEndClosesNotifications_data()
{
    // false ends the session by the page's logout button; true ends it by stopping the fixture.
    QTest::addColumn<bool>("exit");
    QTest::newRow("logout") << false;
    QTest::newRow("exit") << true;
}

void tst_NotificationsGui::sessionEndClosesNotifications()
{
    QFETCH(bool, exit);
    QVERIFY(show(mainView(), pageAddress(NotifyQuery)));
    const qint64 id = notify(mainView());
    QVERIFY(id > 0);
    if (exit) {
        f.stop();
    } else {
        QVERIFY(ClientFixture::clickElement(mainView(), u"logout"_qs, Qt::LeftButton,
                                            ClientFixture::PageAfterClick::Busy));
        YF_TRY_VERIFY(!f.main() && f.login() && f.login()->isVisible());
    }
    // Either way, the session's notification must be closed on the desktop.
    YF_TRY_VERIFY(m_service.wasClosed(id));
    if (!exit) {
        // A click on it now, had the desktop kept it, reaches nothing of the session gone.
        m_service.click(id);
        // The login page is still there after the click.
        QVERIFY(ClientFixture::waitForDocument(f.login()->browserView(), loginAddress()));
    }
}

void tst_NotificationsGui::withoutServiceClientGoesOn()
{
    // The service leaves the bus, so the client's Notify call fails with ServiceUnknown.
    QVERIFY(m_service.stop());
    QVERIFY(show(mainView(), pageAddress(NotifyQuery)));
    QVERIFY(ClientFixture::clickElement(mainView(), u"notify"_qs));
    YF_TRY_VERIFY(m_stderr->text().contains("yunfan-client: desktop notifications cannot be shown: "
                                            "org.freedesktop.DBus.Error.ServiceUnknown"));
    // Permission stays granted, but shown stays empty because the page never got a show event.
    QCOMPARE(text(mainView(), u"permission"_qs), u"granted"_qs);
    QCOMPARE(text(mainView(), u"shown"_qs), QString());
    // The client goes on: the page answers, and another notification is refused the same way.
    QVERIFY(show(mainView(), pageAddress(u"?ac=main")));
    QVERIFY(show(mainView(), pageAddress(NotifyQuery)));
    QVERIFY(ClientFixture::clickElement(mainView(), u"notify"_qs));
    YF_TRY_COMPARE(text(mainView(), u"permission"_qs), u"granted"_qs);
    // The failure goes to stderr only; the user sees no message box.
    QVERIFY(f.boxTexts.isEmpty());
}

YF_GUI_TEST_MAIN(tst_NotificationsGui)
#include "tst_notifications_gui.moc"
