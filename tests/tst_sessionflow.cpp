/*
 * Tests the session flow on its own, with fake windows that record each call the flow makes and a
 * counting memory that records trims. The fixture builds the flow over a shared state, the fake
 * windows and the memory, then points the windows back at the flow. That lets the windows call the
 * flow's load, unload and close-request methods as the real windows do. Tests drive start,
 * DetectLogin, DetectLogout, ExitProgram and the close handlers. They then compare the recorded
 * call sequence, the state's LoggedIn and SessionUrl, and the trim count. Answers to questions are
 * either given at once or held as callbacks, so the tests can decide when an answer arrives.
 */
#include "CountingMemory.h"
#include "session/ServiceAddress.h"
#include "session/SessionFlow.h"
#include "session/SessionWindows.h"

#include <QTest>

namespace {

// Windows that record what the flow asks of them and, like the real ones, run their load when
// shown and their unload when closed.
class FakeWindows final : public SessionWindows
{
public:
    void showLoginWindow() override
    {
        calls << u"showLogin"_qs;
        // The load runs only when no login window exists, so showing one that is already open does
        // not run loginWindowLoad again.
        if (!loginExists) {
            loginExists = true;
            flow->loginWindowLoad();
        }
    }
    void closeLoginWindow() override
    {
        calls << u"closeLogin"_qs;
        // Closing the login window runs no unload and no trim.
        loginExists = false;
    }
    void handOver(const QUrl& start) override
    {
        calls << u"handOver"_qs;
        // Handing over both creates the main window and retires the login window; the start
        // address is kept as a string for exact comparison.
        mainExists = true;
        startUrl = start.toString();
        loginExists = false;
    }
    void closeMainWindow() override
    {
        calls << u"closeMain"_qs;
        // Asks the flow first, as a close that is not by the user. Only if the close is not
        // cancelled does the main window go away and its unload run, which is where a logout's
        // trim comes from.
        if (!flow->mainWindowCloseRequest(false)) {
            mainExists = false;
            flow->mainWindowUnload();
        }
    }
    // Answers at once unless told to hold the answer, as a person who has not yet chosen.
    void confirmExit(std::function<void(bool)> answered) override
    {
        calls << u"confirmExit"_qs;
        // A held answer is stored until the test calls it.
        if (holdAnswers)
            pendingExit = std::move(answered);
        else
            answered(confirm);
    }
    void confirmLeavePage(std::function<void(bool)> answered) override
    {
        calls << u"confirmLeavePage"_qs;
        if (holdAnswers)
            pendingLeave = std::move(answered);
        else
            answered(leave);
    }
    void endProgram() override { calls << u"end"_qs; }

    // Null until the fixture sets it after building the flow.
    SessionFlow* flow = nullptr;
    QStringList calls;
    bool loginExists = false;
    bool mainExists = false;
    // Answer given to the exit question; leave answers the leave-page question.
    bool confirm = true;
    bool leave = true;
    bool holdAnswers = false;
    std::function<void(bool)> pendingExit;
    std::function<void(bool)> pendingLeave;
    QString startUrl;
};

struct Fixture
{
    // Members are built in declaration order, so state, windows and memory exist before flow gets
    // references to them. The back pointer can only be set once flow exists.
    Fixture() : flow(state, windows, memory) { windows.flow = &flow; }

    // Started and logged in at the start page; the record starts afresh.
    void logIn()
    {
        flow.start();
        // The start page counts as a login, so this hands over to the main window. The record and
        // the trims are then reset, so tests see only what follows.
        flow.DetectLogin(loginAddress(), pageAddress(u"?ac=main"));
        windows.calls.clear();
        memory.trims = 0;
    }

    Public state;
    FakeWindows windows;
    CountingMemory memory;
    SessionFlow flow;
};

} // namespace

class tst_SessionFlow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startOpensLoginWindowLoggedOut();
    void detectLogin_data();
    void detectLogin();
    void loginHandsOverToMainWindow();
    void detectLogout_data();
    void detectLogout();
    void logoutReturnsToFreshLoginWindow();
    void exitProgram_data();
    void exitProgram();
    void exitAskedOnceAtATime();
    void answersFromAnEndedSessionChangeNothing_data();
    void answersFromAnEndedSessionChangeNothing();
    void closeRequest_data();
    void closeRequest();
    void mainWindowClosedOtherwiseEndsProgram();
    void loginWindowClosedByUserEndsProgram();
};

void tst_SessionFlow::startOpensLoginWindowLoggedOut()
{
    Fixture f;
    // Preset to true to show that start resets it.
    f.state.LoggedIn = true;
    f.flow.start();
    QCOMPARE(f.windows.calls, QStringList{u"showLogin"_qs});
    QVERIFY(!f.state.LoggedIn);
    QVERIFY(f.state.SessionUrl.isEmpty());
}

void tst_SessionFlow::detectLogin_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("login");

    const QString login = loginAddress();
    QTest::newRow("login page again") << login << false;
    QTest::newRow("address not readable") << QString() << false;
    QTest::newRow("start page") << pageAddress(u"?ac=main") << true;
    QTest::newRow("further parameter") << login + u"&from=main"_qs << true;
    QTest::newRow("fragment") << login + u"#top"_qs << false;
    QTest::newRow("empty fragment") << login + u"#"_qs << false;
    QTest::newRow("further parameter and fragment") << login + u"&from=main#"_qs << true;
    QTest::newRow("other letter case") << ServiceBaseUrl() + u"?FUN=LOGIN"_qs << true;
    // Only the login address itself, or that address with a fragment, or an empty location, counts
    // as no login. A difference in letter case or an error page counts as a login.
    QTest::newRow("error page") << u"chrome-error://chromewebdata/"_qs << true;
}

void tst_SessionFlow::detectLogin()
{
    QFETCH(QString, location);
    QFETCH(bool, login);

    Fixture f;
    f.flow.start();
    f.windows.calls.clear();
    // The first argument is the login address; the second is where the browser is now.
    f.flow.DetectLogin(loginAddress(), location);
    QCOMPARE(f.state.LoggedIn, login);
    QCOMPARE(f.state.SessionUrl, login ? location : QString());
    QCOMPARE(f.windows.mainExists, login);
    // No login means the windows are not touched at all.
    if (!login)
        QVERIFY(f.windows.calls.isEmpty());
}

void tst_SessionFlow::loginHandsOverToMainWindow()
{
    Fixture f;
    f.flow.start();
    f.windows.calls.clear();
    const QString start = pageAddress(u"?ac=main");
    // handOver is the only call: no separate closeLogin is made, because the hand-over retires the
    // login window itself.
    f.flow.DetectLogin(loginAddress(), start);
    // The login window is gone once DetectLogin returns.
    QCOMPARE(f.windows.calls, QStringList{u"handOver"_qs});
    QCOMPARE(f.windows.startUrl, start);
}

void tst_SessionFlow::detectLogout_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("logout");

    // Unlike login detection, a fragment on the login address still counts as a logout here. A
    // further parameter or a different letter case does not, and an empty address does not either.
    QTest::newRow("login page") << loginAddress() << true;
    QTest::newRow("login page with parameter") << loginAddress() + u"&from=main"_qs << false;
    QTest::newRow("login page with fragment") << loginAddress() + u"#top"_qs << true;
    QTest::newRow("login page with empty fragment") << loginAddress() + u"#"_qs << true;
    QTest::newRow("other letter case and fragment")
        << ServiceBaseUrl() + u"?fun=LOGIN#"_qs << false;
    QTest::newRow("other letter case") << ServiceBaseUrl() + u"?fun=LOGIN"_qs << false;
    QTest::newRow("page command") << pageAddress(u"?ac=import") << false;
    QTest::newRow("empty") << QString() << false;
}

void tst_SessionFlow::detectLogout()
{
    QFETCH(QString, url);
    QFETCH(bool, logout);

    Fixture f;
    f.logIn();
    f.flow.DetectLogout(url);
    QCOMPARE(f.windows.mainExists, !logout);
    // Windows are called exactly when a logout is detected.
    QCOMPARE(f.windows.calls.isEmpty(), !logout);
}

void tst_SessionFlow::logoutReturnsToFreshLoginWindow()
{
    Fixture f;
    f.logIn();
    f.flow.DetectLogout(loginAddress());
    // Because the login window is closed before it is shown, showLogin finds none and runs a fresh
    // load.
    QCOMPARE(f.windows.calls, (QStringList{u"closeMain"_qs, u"closeLogin"_qs, u"showLogin"_qs}));
    QVERIFY(!f.state.LoggedIn);
    QVERIFY(f.windows.loginExists);
    // The main window's unload trimmed; the program goes on and asked nothing.
    QCOMPARE(f.memory.trims, 1);
    // SessionUrl stays until the next login overwrites it.
    QCOMPARE(f.state.SessionUrl, pageAddress(u"?ac=main"));
}

void tst_SessionFlow::exitProgram_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("leave");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("trims");

    const QString ask = u"confirmExit"_qs;
    const QString leavePage = u"confirmLeavePage"_qs;
    // OK and leaving the page end the program with one trim. If the page stays, there is neither
    // end nor trim. Cancel stops after the first question. Logged out, the program ends at once
    // without a question.
    QTest::newRow("logged in, OK, page left")
        << true << true << true << QStringList{ask, leavePage, u"end"_qs} << 1;
    QTest::newRow("logged in, OK, page stays")
        << true << true << false << QStringList{ask, leavePage} << 0;
    QTest::newRow("logged in, Cancel") << true << false << true << QStringList{ask} << 0;
    QTest::newRow("logged out") << false << false << false << QStringList{u"end"_qs} << 1;
}

void tst_SessionFlow::exitProgram()
{
    QFETCH(bool, loggedIn);
    QFETCH(bool, confirm);
    QFETCH(bool, leave);
    QFETCH(QStringList, calls);
    QFETCH(int, trims);

    Fixture f;
    if (loggedIn)
        f.logIn();
    f.windows.confirm = confirm;
    f.windows.leave = leave;
    f.windows.calls.clear();
    f.flow.ExitProgram();
    QCOMPARE(f.windows.calls, calls);
    QCOMPARE(f.memory.trims, trims);
    // Cancel, or staying on the page, leaves the session as it was; OK and leaving clear it
    // before the end.
    QCOMPARE(f.state.LoggedIn, loggedIn && !(confirm && leave));

    // Whatever the answers were, the next exit command asks again.
    if (loggedIn && trims == 0) {
        f.windows.calls.clear();
        f.flow.ExitProgram();
        QCOMPARE(f.windows.calls.value(0), u"confirmExit"_qs);
    }
}

void tst_SessionFlow::exitAskedOnceAtATime()
{
    Fixture f;
    f.logIn();
    // With answers held, the second exit command, given while the first question is open, adds no
    // call.
    f.windows.holdAnswers = true;
    f.flow.ExitProgram();
    f.flow.ExitProgram();
    QCOMPARE(f.windows.calls, QStringList{u"confirmExit"_qs});
    // std::exchange moves the callback out and empties the member before calling it, so it runs
    // only once.
    std::exchange(f.windows.pendingExit, {})(true);
    // A page asking its leave-page question again and again gets one question.
    f.flow.ExitProgram();
    // Answering OK has already asked the leave-page question, so the third command adds nothing.
    QCOMPARE(f.windows.calls, (QStringList{u"confirmExit"_qs, u"confirmLeavePage"_qs}));
    std::exchange(f.windows.pendingLeave, {})(true);
    // The leave answer ends the program and clears the login.
    QCOMPARE(f.windows.calls.last(), u"end"_qs);
    QVERIFY(!f.state.LoggedIn);
}

void tst_SessionFlow::answersFromAnEndedSessionChangeNothing_data()
{
    QTest::addColumn<bool>("atLeavePage");
    QTest::newRow("exit question open") << false;
    QTest::newRow("leave-page question open") << true;
}

void tst_SessionFlow::answersFromAnEndedSessionChangeNothing()
{
    QFETCH(bool, atLeavePage);
    Fixture f;
    f.logIn();
    f.windows.holdAnswers = true;
    f.flow.ExitProgram();
    if (atLeavePage)
        std::exchange(f.windows.pendingExit, {})(true);
    // A frame reaches the login page meanwhile: the session ends under the question, and the
    // next user logs in.
    f.flow.DetectLogout(loginAddress());
    f.flow.DetectLogin(loginAddress(), pageAddress(u"?ac=main"));
    f.windows.calls.clear();
    // The old question's answer comes late.
    std::exchange(atLeavePage ? f.windows.pendingLeave : f.windows.pendingExit, {})(true);
    // The late answer belongs to the ended session: it causes no call and leaves the new session
    // logged in.
    QVERIFY(f.windows.calls.isEmpty());
    QVERIFY(f.state.LoggedIn);
    // The new session's exit asks afresh.
    f.flow.ExitProgram();
    QCOMPARE(f.windows.calls, QStringList{u"confirmExit"_qs});
}

void tst_SessionFlow::closeRequest_data()
{
    QTest::addColumn<bool>("byUser");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QStringList>("calls");

    // A user's close is always cancelled. Any end goes through the questions and endProgram
    // instead, whatever the answer. A close for another reason is not cancelled and asks nothing.
    QTest::newRow("user, OK") << true << true << true
                              << QStringList{u"confirmExit"_qs, u"confirmLeavePage"_qs, u"end"_qs};
    QTest::newRow("user, Cancel") << true << false << true << QStringList{u"confirmExit"_qs};
    QTest::newRow("other reason") << false << false << false << QStringList{};
}

void tst_SessionFlow::closeRequest()
{
    QFETCH(bool, byUser);
    QFETCH(bool, confirm);
    QFETCH(bool, cancelled);
    QFETCH(QStringList, calls);

    Fixture f;
    f.logIn();
    f.windows.confirm = confirm;
    QCOMPARE(f.flow.mainWindowCloseRequest(byUser), cancelled);
    QCOMPARE(f.windows.calls, calls);
}

void tst_SessionFlow::mainWindowClosedOtherwiseEndsProgram()
{
    Fixture f;
    f.logIn();
    // Not by the user, so the close goes ahead; the unload then finds no window left.
    QVERIFY(!f.flow.mainWindowCloseRequest(false));
    f.flow.mainWindowUnload();
    // Nothing would be left on screen: the program ends, after the unload's trim.
    QCOMPARE(f.windows.calls, QStringList{u"end"_qs});
    QCOMPARE(f.memory.trims, 1);
}

void tst_SessionFlow::loginWindowClosedByUserEndsProgram()
{
    Fixture f;
    f.flow.start();
    f.windows.calls.clear();
    // Closing the login window as the user ends the program, with one trim.
    f.flow.loginWindowClosedByUser();
    QCOMPARE(f.windows.calls, QStringList{u"end"_qs});
    QCOMPARE(f.memory.trims, 1);
}

QTEST_APPLESS_MAIN(tst_SessionFlow)
#include "tst_sessionflow.moc"
