#include "windows/ClientWindows.h"

#include "platform/WindowBackground.h"
#include "browser/Browser.h"
#include "browser/BrowserPage.h"
#include "browser/BrowserView.h"
#include "browser/PageCollector.h"
#include "windows/common/MessageBox.h"
#include "windows/login/LoginWindow.h"
#include "windows/main/MainWindow.h"

ClientWindows::ClientWindows(Browser& browser, ClientPlatform platform,
                             std::function<void()> endProgram)
    : m_browser(browser), m_platform(platform), m_endProgram(std::move(endProgram)),
      m_spare(browser)
{
}

ClientWindows::~ClientWindows()
{
    m_browser.endDialogs();
    for (const QPointer<QWidget>& window : std::as_const(m_made))
        delete window.data();
    // While the browser's host, which the pages still reach, is there.
    m_browser.endPages();
}

void ClientWindows::showLoginWindow()
{
    if (!m_login) {
        m_login = new frmLogin(m_browser, *m_flow);
        m_made.append(m_login.data());
        frmLogin* login = m_login;
        // Waiting on its login page, the window leaves time to make the main window's page
        // ready. A closed window's browser reports nothing more.
        QObject::connect(login->WebBrowser1(), &BrowserView::DocumentComplete, login,
                         [this, login] {
                             if (m_login == login && !m_main &&
                                 login->WebBrowser1()->LocationURL() == login->LoginUrl())
                                 m_spare.prepare();
                         });
        m_login->Load();
    }
    m_login->show();
}

void ClientWindows::hideLoginWindow()
{
    if (m_login)
        m_login->hide();
}

void ClientWindows::closeLoginWindow()
{
    // The spare waits for the main window that follows this login window only.
    m_spare.discard();
    if (frmLogin* login = m_login) {
        m_login = nullptr;
        login->WebBrowser1()->browserPage()->dismissDialogs();
        login->close();
    }
}

void ClientWindows::showMainWindow()
{
    if (!m_main) {
        m_main = new zuvex(m_browser, *m_flow, m_platform, m_spare.take());
        new PageCollector(m_main->WebBrowser1()->page());
        m_made.append(m_main.data());
        m_main->Load();
        platform::setNativeBackground(m_main, m_main->palette().color(QPalette::Window));
    }
    m_main->show();
}

void ClientWindows::closeMainWindow()
{
    if (zuvex* main = m_main) {
        m_main = nullptr;
        main->WebBrowser1()->browserPage()->dismissDialogs();
        main->close();
    }
    m_browser.closePopups();
}

void ClientWindows::confirmExit(std::function<void(bool)> answered)
{
    MessageBox::askOkCancel(m_main, u"确定要退出吗？"_qs, std::move(answered));
}

void ClientWindows::confirmLeavePage(std::function<void(bool)> answered)
{
    if (!m_main) {
        answered(true);
        return;
    }
    m_main->WebBrowser1()->browserPage()->askToLeave(std::move(answered));
}

void ClientWindows::endProgram()
{
    // Nothing a page shows may hold the program: its dialogs go, and it shows no more.
    m_browser.endDialogs();
    m_spare.discard();
    m_endProgram();
}
