#pragma once

#include <QString>

class QWidget;

namespace platform {

// Programs and documents outside the client.
class Shell
{
public:
    virtual ~Shell() = default;

    // Opens a document or address with the user's program for it; the result is not reported.
    virtual void openDocument(QWidget* owner, const QString& address) = 0;
    // Starts the program at path, as one program and never through a command interpreter, in a
    // normal window with the focus. Returns at once; false when it could not be started.
    virtual bool startProgram(const QString& path) = 0;
    // True when an ordinary file (not hidden, not a folder) exists at exactly this path.
    virtual bool ordinaryFileExists(const QString& path) = 0;

    static Shell& system();
};

} // namespace platform
