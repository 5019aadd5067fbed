#include "windows/ClientWindows.h"

#include "windows/common/MessageBox.h"
#include "windows/login/frmLogin.h"
#include "windows/main/zuvex.h"

ClientWindows::ClientWindows(Browser& browser, ClientPlatform platform,
                             std::function<void()> endProgram)
    : m_browser(browser), m_platform(platform), m_endProgram(std::move(endProgram))
{
}

ClientWindows::~ClientWindows()
{
    for (const QPointer<QWidget>& window : std::as_const(m_made))
        delete window.data();
}

void ClientWindows::showLoginWindow()
{
    if (!m_login) {
        m_login = new frmLogin(m_browser, *m_flow);
        m_made.append(m_login.data());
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
    if (frmLogin* login = m_login) {
        m_login = nullptr;
        login->close();
    }
}

void ClientWindows::showMainWindow()
{
    if (!m_main) {
        m_main = new zuvex(m_browser, *m_flow, m_platform);
        m_made.append(m_main.data());
        m_main->Load();
    }
    m_main->show();
}

void ClientWindows::closeMainWindow()
{
    if (zuvex* main = m_main) {
        m_main = nullptr;
        main->close();
    }
}

bool ClientWindows::confirmExit()
{
    return MessageBox::askOkCancel(m_main, u"确定要退出吗？"_qs);
}

void ClientWindows::endProgram()
{
    m_endProgram();
}
