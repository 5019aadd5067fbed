#pragma once

#include <QString>
#include <functional>

// What the session flow needs of the windows. The client's real windows implement it; tests
// drive the flow with fakes.
class SessionWindows
{
public:
    virtual ~SessionWindows() = default;

    // Shows the login window, creating a fresh one (whose load runs) when none exists.
    virtual void showLoginWindow() = 0;
    virtual void hideLoginWindow() = 0;
    // Closes the login window if one exists; it is destroyed once its running handler returns.
    virtual void closeLoginWindow() = 0;

    // Creates the main window with the address of its first page, runs its load and shows it.
    virtual void showMainWindow(const QString& startUrl) = 0;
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
