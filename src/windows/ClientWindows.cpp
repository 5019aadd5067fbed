/*
 * Makes, shows and destroys the login and main windows for the session flow. Every window made
 * goes through keep() into m_made, whose QPointers turn null once a window is destroyed, so
 * closeAll() deletes only the windows still alive. handOver() builds the main window on the login
 * window's page before closing the login window. Closing the main window also closes the browser's
 * pop-ups and notifications and forgets its sign-ins. setFlow() must come before the first window
 * is made, since both windows are given *m_flow.
 */
#include "windows/ClientWindows.h"

#include "browser/Browser.h"
#include "browser/BrowserPage.h"
#include "browser/BrowserView.h"
#include "browser/EngineStartup.h"
#include "platform/WindowBackground.h"
#include "windows/common/ClientDialogs.h"
#include "windows/login/LoginWindow.h"
#include "windows/main/MainWindow.h"

ClientWindows::ClientWindows(Browser& browser, ClientPlatform platform,
                             std::function<void()> endProgram)
    : m_browser(browser), m_platform(platform), m_endProgram(std::move(endProgram))
{
}

ClientWindows::~ClientWindows()
{
    closeAll();
}

void ClientWindows::closeAll()
{
    m_login = nullptr;
    m_main = nullptr;
    for (const QPointer<QWidget>& window : std::as_const(m_made))
        delete window.data();
    m_made.clear();
}

void ClientWindows::keep(QWidget* window)
{
    // Destroyed windows are dropped here, so the list holds only live windows rather than growing
    // with each one made.
    m_made.removeIf([](const QPointer<QWidget>& made) { return made.isNull(); });
    m_made.append(window);
}

void ClientWindows::showLoginWindow()
{
    if (!m_login) {
        m_login = new LoginWindow(m_browser, *m_flow);
        keep(m_login);
        m_login->Load();
    }
    m_login->show();
}

void ClientWindows::closeLoginWindow()
{
    if (LoginWindow* login = m_login) {
        // The pointer is cleared before close(), so a second call made while the window closes
        // finds nothing to close.
        m_login = nullptr;
        login->browserView()->browserPage()->dismissDialogs();
        login->close();
    }
}

void ClientWindows::handOver(const QUrl& startUrl)
{
    if (m_login)
        m_login->hide();
    if (!m_main) {
        // The login window's page has just shown the start page: in its renderer, already at
        // work for the service, the main window's first page comes as quickly as any other.
        BrowserPage* page = m_login ? m_login->browserView()->takePage() : nullptr;
        m_main = new MainWindow(m_browser, *m_flow, m_platform, startUrl, page);
        EngineStartup::keepMemoryInBounds(m_main->browserView()->page());
        keep(m_main);
        m_main->Load();
        // The login window closes only once the main window exists and has loaded.
        closeLoginWindow();
        platform::setNativeBackground(m_main, m_main->palette().color(QPalette::Window));
    }
    m_main->show();
}

void ClientWindows::closeMainWindow()
{
    if (MainWindow* main = m_main) {
        m_main = nullptr;
        main->browserView()->browserPage()->dismissDialogs();
        main->close();
    }
    m_browser.closePopups();
    m_browser.closeNotifications();
    m_browser.forgetSignIns();
}

void ClientWindows::confirmExit(std::function<void(bool)> answered)
{
    m_platform.dialogs.askOkCancel(m_main, u"确定要退出吗？"_qs, std::move(answered));
}

void ClientWindows::confirmLeavePage(std::function<void(bool)> answered)
{
    // With no main window there is no page to ask, so leaving is granted at once.
    if (!m_main) {
        answered(true);
        return;
    }
    m_main->browserView()->browserPage()->askToLeave(std::move(answered));
}

void ClientWindows::endProgram()
{
    // Nothing a page shows may hold the program: its dialogs go, and it shows no more.
    m_browser.endDialogs();
    m_endProgram();
}
