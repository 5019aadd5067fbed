#pragma once

#include "session/Public.h"

#include <QString>

class SessionWindows;
namespace platform {
class ProcessMemory;
}

// Moves the program between the login window and the main window by watching the addresses
// their browsers arrive at. The web application does the login and keeps the session.
class SessionFlow
{
public:
    SessionFlow(Public& state, SessionWindows& windows, platform::ProcessMemory& memory);

    const Public& state() const { return m_state; }

    // Opens the first login window.
    void start();

    // First step of every login window's load.
    void loginWindowLoad();
    // On every completed document of the login window's browser, with the address of the page
    // that browser shows. An empty location means it could not be read, which is not taken for
    // a login. The login page with a fragment is still the login page. A login hands the
    // windows over to the main window, with the location as its StartUrl.
    void DetectLogin(const QString& loginUrl, const QString& location);
    // The user closed the login window: there is nothing left to work with, so the program ends.
    void loginWindowClosedByUser();

    // On every completed document of the main window's browser, with that document's address;
    // the login page, with or without a fragment, ends the session.
    void DetectLogout(const QString& url);
    // Before the main window closes; returns true to cancel the close.
    bool mainWindowCloseRequest(bool byUser);
    // The main window really closed.
    void mainWindowUnload();

    // The exit command and the user's close of the main window. While logged in it asks the
    // exit question and then the page's leave-page question; their answers come later, and one
    // exit is asked at a time.
    void ExitProgram();

    void TrimWorkingSet();

private:
    Public& m_state;
    SessionWindows& m_windows;
    platform::ProcessMemory& m_memory;
    void endProgram();

    bool m_closingForLogout = false;
    bool m_exitAsked = false;
    // Counts the sessions ended, so that an answer from a session gone changes nothing.
    int m_sessionsEnded = 0;
};
