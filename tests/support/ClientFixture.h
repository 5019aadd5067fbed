#pragma once

#include "CountingMemory.h"
#include "FakeShell.h"
#include "FakeSystemInfo.h"
#include "StandinService.h"
#include "TestDialogs.h"
#include "browser/BrowserView.h"
#include "windows/Client.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class BrowserView;

// A client with real windows and the real engine, against the stand-in on loopback. Ending the
// program and message boxes are recorded instead of carried out; the other dialogs are shown
// unless the test answers them (dialogs).
class ClientFixture
{
public:
    ClientFixture();
    ~ClientFixture();

    // Starts the stand-in once per process; false when its port cannot be had.
    static bool startService();
    static StandinService& service();
    // Takes the stand-in off its port, as when the service goes down.
    static void stopService();

    // A fresh client, started on its login window.
    void start();
    // Message boxes are shown for real until the next start().
    void showRealMessageBoxes() { dialogs.boxes = {}; }
    // Ends the client as main does (Client::shutdown), then destroys it and everything it made;
    // fails the test when an event loop ran during the destruction.
    void stop();

    Client& client() { return *m_client; }
    LoginWindow* login() const { return m_client->windows().loginWindow(); }
    MainWindow* main() const { return m_client->windows().mainWindow(); }

    // Waits until the login window shows the login page, then submits the form.
    [[nodiscard]] bool submitLogin(const QString& user, const QString& password);
    // submitLogin with the demo account, then waits for the main window's first page.
    [[nodiscard]] bool logIn();
    // Runs the event loop until done() holds or the time is up; returns done().
    [[nodiscard]] static bool waitFor(const std::function<bool()>& done, int timeoutMs = 20000);
    // What the page can do once it has the mouse button: say that it had it, or nothing until
    // later (it has gone to another address, or waits on a question the test answers after).
    enum class PageAfterClick
    {
        Answers,
        Busy
    };
    // Clicks the page's element as a user does, with the mouse at its middle. The engine drops
    // a press that comes before the page has drawn its first content: the click waits for the
    // page to have drawn the element, and then for the page to have had the press.
    [[nodiscard]] static bool clickElement(BrowserView* view, const QString& id,
                                           Qt::MouseButton button = Qt::LeftButton,
                                           PageAfterClick after = PageAfterClick::Answers);
    // The script's value in the page, as text; empty when the page does not answer in time.
    static QString evaluate(BrowserView* view, const QString& script);
    // Asks the page the script until it answers with a text that is not empty; returns that.
    [[nodiscard]] static QString waitForPageAnswer(BrowserView* view, const QString& script);

    // Waits until the browser has completed a document at the address, or shows it already.
    [[nodiscard]] static bool waitForDocument(BrowserView* view, const QString& address);

    // Every document a browser completes from now on: made before a navigation, it cannot miss
    // the completion, nor take the page already shown at that address for it.
    class DocumentSpy
    {
    public:
        explicit DocumentSpy(BrowserView* view);
        [[nodiscard]] bool wait(const QString& address);
        QStringList completed() const { return m_completed; }

    private:
        QPointer<BrowserView> m_view;
        QObject m_context;
        QStringList m_completed;
    };

    // The main window's own load of its start page after a login. The main window is made within
    // the login window's handler of the start page and goes on with that page, which shows the
    // start page already: made before the login is submitted, the watch sees that load from its
    // start.
    class StartPageWatch
    {
    public:
        // The login window must be there.
        explicit StartPageWatch(ClientFixture& fixture);
        // Until the main window has loaded its start page and the engine is done with the load.
        [[nodiscard]] bool wait();

    private:
        ClientFixture& m_fixture;
        QObject m_context;
        std::optional<DocumentSpy> m_spy;
    };

    int ended = 0;
    CountingMemory memory;
    FakeSystemInfo systemInfo;
    FakeShell shell;
    TestDialogs dialogs;
    QStringList boxTexts;
    QMessageBox::StandardButton answer = QMessageBox::Ok;

private:
    std::unique_ptr<Client> m_client;
};

// QTRY_VERIFY and QTRY_COMPARE, waiting in a real event loop (see ClientFixture::waitFor).
#define YF_TRY_VERIFY(expression)                                                                  \
    QVERIFY2(ClientFixture::waitFor([&] { return bool(expression); }), #expression)
#define YF_TRY_COMPARE(actual, ...)                                                                \
    do {                                                                                           \
        (void)ClientFixture::waitFor([&] { return (actual) == (__VA_ARGS__); });                   \
        QCOMPARE(actual, __VA_ARGS__);                                                             \
    } while (false)
