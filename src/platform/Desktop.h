#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A window of the system's own, as the desktop knows it (an HWND on Windows); 0 for none.
using NativeWindow = std::uintptr_t;

// Programs and addresses outside the client. Paths and addresses are in the system's ANSI code
// page.
class Desktop
{
public:
    virtual ~Desktop() = default;

    // Hands a web address to the user's program for it, on behalf of owner; the outcome is not
    // reported.
    virtual void openUrl(NativeWindow owner, const std::string& address) = 0;
    // Starts the program at path, as one program and never through a command interpreter, in a
    // normal window with the focus. Returns at once; false when it could not be started. On
    // Windows only a program file is started: a path ending in ".exe" (in any case); a batch
    // file (.bat, .cmd), which the system would hand to its command interpreter, and any other
    // file are refused.
    virtual bool startProgram(const std::string& path) = 0;
    // True when an ordinary file (not hidden, not a system file, not a folder) exists at exactly
    // this path.
    virtual bool ordinaryFileExists(const std::string& path) = 0;

    static Desktop& system();
};

} // namespace platform
