#pragma once

#include "browser/Browser.h"
#include "session/Public.h"
#include "session/SessionFlow.h"
#include "windows/ClientBrowserHost.h"
#include "windows/ClientPlatform.h"
#include "windows/ClientWindows.h"

#include <functional>

// Owner of everything the client runs on: the browser, the session state, the windows and the
// flow between them. Each member refers only to members declared before it, which outlive it.
// The program ends in shutdown(), called once the event loop has returned; the destructor then
// finds nothing left to end.
class Client
{
public:
    // endProgram ends the process; by default it leaves the application's event loop.
    explicit Client(std::function<void()> endProgram = {},
                    ClientPlatform platform = ClientPlatform::system());
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    ~Client();

    void start();

    // Ends the program's windows and browser, in this order: what the pages show (their dialogs,
    // the download questions, unanswered) and every download not finished (cancelled, nothing
    // left of it); the windows with their pages; the pop-ups; then it waits, running the event
    // loop, for the prints the engine is still laying out of pages left behind (at most
    // Browser::PrintWaitMs); at last the pages still left and the profile. Runs once; outside an
    // event loop, as main calls it once the application's loop has returned.
    void shutdown();

    Browser& browser() { return m_browser; }
    SessionFlow& flow() { return m_flow; }
    ClientWindows& windows() { return m_windows; }

private:
    const UrlPolicy m_policy;
    ClientBrowserHost m_host;
    Browser m_browser;
    Public m_public;
    ClientWindows m_windows;
    SessionFlow m_flow;
    bool m_shutDown = false;
};
