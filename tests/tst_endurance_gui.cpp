#include "ClientFixture.h"
#include "EmptyHome.h"
#include "browser/BrowserView.h"
#include "browser/ErrorPanel.h"
#include "session/ServiceAddress.h"
#include "windows/login/LoginWindow.h"
#include "windows/main/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Many sessions in a row, and a service that goes away, answers slowly or loops; all with an
// empty home folder that must stay empty. Each case runs once, or as many rounds as
// YF_ENDURANCE_ROUNDS asks for (the long run).
class tst_EnduranceGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void loginLogoutCyclesLeaveNothingBehind_data() { addRounds(); }
    void loginLogoutCyclesLeaveNothingBehind();
    void serviceKilledAndRestarted_data() { addRounds(); }
    void serviceKilledAndRestarted();
    void slowServiceKeepsWindowsResponsive_data() { addRounds(); }
    void slowServiceKeepsWindowsResponsive();
    void flappingServiceNeverMakesTwoMainWindows_data() { addRounds(); }
    void flappingServiceNeverMakesTwoMainWindows();

private:
    static void addRounds();
    static int visibleWindows(const char* className);
    static int browserViews();
    ClientFixture f;
};

void tst_EnduranceGui::addRounds()
{
    QTest::addColumn<int>("round");
    const int rounds = qMax(1, qEnvironmentVariableIntValue("YF_ENDURANCE_ROUNDS"));
    for (int round = 1; round <= rounds; ++round)
        QTest::addRow("round %d", round) << round;
}

int tst_EnduranceGui::visibleWindows(const char* className)
{
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const bool popup = window->windowType() == Qt::ToolTip || window->windowType() == Qt::Popup;
        if (window->inherits(className) && window->isVisible() && !popup)
            ++count;
    }
    return count;
}

int tst_EnduranceGui::browserViews()
{
    int count = 0;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (qobject_cast<BrowserView*>(widget))
            ++count;
    }
    return count;
}

void tst_EnduranceGui::initTestCase()
{
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
}

void tst_EnduranceGui::init()
{
    f.start();
}

void tst_EnduranceGui::cleanup()
{
    f.stop();
    QVERIFY(ClientFixture::startService());
    ClientFixture::service().setDelayMs(0);
    ClientFixture::service().setFlapping(false);
    ClientFixture::service().setRememberedLogin(false);
    QCOMPARE(browserViews(), 0);
}

void tst_EnduranceGui::loginLogoutCyclesLeaveNothingBehind()
{
    constexpr int cycles = 15;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        QVERIFY(f.logIn());
        QCOMPARE(visibleWindows("MainWindow"), 1);
        f.main()->browserView()->page()->runJavaScript(
            u"document.getElementById('logout').click();"_qs);
        YF_TRY_VERIFY(!f.main() && f.login());
        // Once the closed windows are gone: one window, one browser, and no main window.
        YF_TRY_COMPARE(browserViews(), 1);
        QCOMPARE(visibleWindows("QWidget"), 1);
        QCOMPARE(visibleWindows("LoginWindow"), 1);
    }
    QCOMPARE(f.memory.trims, cycles);
    QCOMPARE(f.ended, 0);
}

void tst_EnduranceGui::serviceKilledAndRestarted()
{
    QVERIFY(f.logIn());
    ClientFixture::stopService();
    f.main()->findChild<QAction*>(u"mnSend"_qs)->trigger();
    ErrorPanel* panel = f.main()->browserView()->errorPanel();
    YF_TRY_VERIFY(panel->isVisible());
    QVERIFY(f.client().flow().state().LoggedIn);

    // The restarted service knows no session: back to the login page, and in again.
    QVERIFY(ClientFixture::startService());
    QVERIFY(ClientFixture::waitFor([&] { return !f.main() && f.login(); }, 15000));
    QVERIFY(f.logIn());
    QCOMPARE(visibleWindows("MainWindow"), 1);
}

void tst_EnduranceGui::slowServiceKeepsWindowsResponsive()
{
    QVERIFY(f.logIn());
    ClientFixture::service().setDelayMs(5000);
    f.main()->findChild<QAction*>(u"mnHistory"_qs)->trigger();
    YF_TRY_VERIFY(f.main()->browserView()->page()->isLoading());

    // While the page is on its way, the menu works and the exit question comes at once.
    f.answer = QMessageBox::Cancel;
    f.main()->findChild<QAction*>(u"mnExit"_qs)->trigger();
    QCOMPARE(f.boxTexts, QStringList{u"确定要退出吗？"_qs});
    // Nor does the exit wait for the slow page (closing, the page stops loading).
    bool pageArrived = false;
    const auto watch = connect(f.main()->browserView()->page(), &QWebEnginePage::loadFinished, this,
                               [&](bool ok) { pageArrived = pageArrived || ok; });
    f.answer = QMessageBox::Ok;
    f.main()->findChild<QAction*>(u"mnExit"_qs)->trigger();
    YF_TRY_COMPARE(f.ended, 1);
    disconnect(watch);
    QVERIFY(!pageArrived);
}

void tst_EnduranceGui::flappingServiceNeverMakesTwoMainWindows()
{
    f.stop();
    ClientFixture::service().setFlapping(true);
    int mostMainWindows = 0;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this,
            [&] { mostMainWindows = qMax(mostMainWindows, visibleWindows("MainWindow")); });
    watch.start(5);
    f.start();

    // Each round trip is a login and a logout.
    QVERIFY(ClientFixture::waitFor([&] { return f.memory.trims >= 8; }, 60000));
    QCOMPARE(mostMainWindows, 1);
    QCOMPARE(f.ended, 0);

    // The service settles: the client comes to rest on the login page.
    ClientFixture::service().setFlapping(false);
    QVERIFY(ClientFixture::waitFor([&] { return f.login() && !f.main(); }, 20000));
    QVERIFY(ClientFixture::waitForDocument(f.login()->browserView(), loginAddress()));
    YF_TRY_COMPARE(browserViews(), 1);
}

YF_GUI_TEST_MAIN_EMPTY_HOME(tst_EnduranceGui)
#include "tst_endurance_gui.moc"
