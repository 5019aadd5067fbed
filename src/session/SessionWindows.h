#pragma once

#include <QUrl>
#include <functional>

// What the session flow needs of the windows. The client's real windows implement it; tests
// drive the flow with fakes.
class SessionWindows
{
public:
    virtual ~SessionWindows() = default;

    // Shows the login window, creating a fresh one (whose load runs) when none exists.
    virtual void showLoginWindow() = 0;
    // Closes the login window if one exists; it is destroyed once its running handler returns.
    virtual void closeLoginWindow() = 0;

    // The hand-over after a login, in one step: hides the login window, makes the main window
    // with the address of its first page and runs its load, closes the login window and shows
    // the main window.
    virtual void handOver(const QUrl& startUrl) = 0;
    virtual void closeMainWindow() = 0;

    // Asks "确定要退出吗？" over the main window and returns at once; answered(true) later when
    // the user chose OK. A question that goes with its window counts as Cancel.
    virtual void confirmExit(std::function<void(bool ok)> answered) = 0;
    // Asks the main window's page its leave-page question, when it has one, and returns at once;
    // answered(true) later when the user leaves (or the page had nothing to ask).
    virtual void confirmLeavePage(std::function<void(bool leave)> answered) = 0;
    // Ends the program at once: no window is asked to close.
    virtual void endProgram() = 0;
};
