#pragma once

#include "session/SessionWindows.h"
#include "windows/ClientPlatform.h"
#include "windows/login/LoginWindow.h"
#include "windows/main/MainWindow.h"

#include <QList>
#include <QPointer>
#include <functional>

class Browser;
class SessionFlow;

// The real windows behind the session flow. At most one login window and one main window exist
// at a time; a closed window is destroyed once the handler running in it has returned. The
// pop-up windows the pages open belong to the session: they close with the main window. The main
// window goes on with the login window's page, which shows its start page already.
class ClientWindows final : public SessionWindows
{
public:
    ClientWindows(Browser& browser, ClientPlatform platform, std::function<void()> endProgram);
    // Without closeAll() first, the windows still go here, outside any event loop.
    ~ClientWindows() override;

    void setFlow(SessionFlow* flow) { m_flow = flow; }

    LoginWindow* loginWindow() const { return m_login; }
    MainWindow* mainWindow() const { return m_main; }

    void showLoginWindow() override;
    void closeLoginWindow() override;
    void handOver(const QUrl& startUrl) override;
    void closeMainWindow() override;
    void confirmExit(std::function<void(bool)> answered) override;
    void confirmLeavePage(std::function<void(bool)> answered) override;
    void endProgram() override;

    // The program ends: every window goes at once, with its pages and whatever it shows, and
    // none is asked to close (see Client::shutdown).
    void closeAll();

private:
    // Keeps the window among those made.
    void keep(QWidget* window);

    Browser& m_browser;
    ClientPlatform m_platform;
    std::function<void()> m_endProgram;
    SessionFlow* m_flow = nullptr;
    QPointer<LoginWindow> m_login;
    QPointer<MainWindow> m_main;
    // Every window made and not yet destroyed, so that none outlives the program's end.
    QList<QPointer<QWidget>> m_made;
};
