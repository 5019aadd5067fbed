#pragma once

#include "session/Public.h"
#include "session/SessionFlow.h"
#include "windows/ClientBrowserHost.h"
#include "windows/ClientPlatform.h"
#include "windows/ClientWindows.h"

#include <QObject>
#include <functional>

// Owner of everything the client runs on: the browser, the session state, the windows and the
// flow between them. The browser is made first and destroyed last.
class Client : public QObject
{
    Q_OBJECT

public:
    // endProgram ends the process; by default it leaves the application's event loop.
    explicit Client(std::function<void()> endProgram = {},
                    ClientPlatform platform = ClientPlatform::system());
    ~Client() override;

    void start();

    Browser& browser() const { return *m_browser; }
    SessionFlow& flow() { return m_flow; }
    ClientWindows& windows() { return m_windows; }

private:
    ClientBrowserHost m_host;
    Browser* m_browser;
    Public m_public;
    ClientWindows m_windows;
    SessionFlow m_flow;
};
