/*
 * Carries out the shell's document, program and file-existence requests with the ANSI Windows
 * calls, converting text through the local 8-bit code page; system() returns one instance shared
 * by the process.
 */
#include "platform/Shell.h"

#include <QWidget>
#include <shellapi.h>
#include <windows.h>

namespace platform {
namespace {

class WindowsShell final : public Shell
{
public:
    void OpenDocument(QWidget* owner, const QString& address) override
    {
        // Without an owner widget the shell's own messages have no parent window.
        const HWND window = owner ? reinterpret_cast<HWND>(owner->winId()) : nullptr;
        ShellExecuteA(window, "open", address.toLocal8Bit().constData(), nullptr, nullptr, SW_HIDE);
    }

    bool StartProgram(const QString& path) override
    {
        // A quote inside the path would end the quoted command line early.
        if (path.isEmpty() || path.contains(u'"'))
            return false;
        // Quoted, so that a path with spaces names one program and nothing after it.
        QByteArray commandLine = '"' + path.toLocal8Bit() + '"';
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION process{};
        // With no application name, the program is taken from the quoted command line.
        if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &process))
            return false;
        // The started program keeps running; its handles are not needed here.
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return true;
    }

    bool OrdinaryFileExists(const QString& path) override
    {
        WIN32_FIND_DATAA found{};
        const HANDLE search = FindFirstFileA(path.toLocal8Bit().constData(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return false;
        FindClose(search);
        // Directories, hidden files and system files do not count as ordinary files.
        const DWORD excluded =
            FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
        return (found.dwFileAttributes & excluded) == 0;
    }
};

} // namespace

Shell& Shell::system()
{
    static WindowsShell shell;
    return shell;
}

} // namespace platform
