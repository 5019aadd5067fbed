#pragma once

#include <QString>

// The session state, held for the life of the process and by nothing else.
struct Public
{
    // From a detected login until the exit command clears it or the next login window resets it.
    bool LoggedIn = false;
    // The address the login window's browser showed when the login was detected.
    QString SessionUrl;
};
