#include "platform/Desktop.h"

// The shell's declarations need the types of <windows.h> before them.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

namespace platform {
namespace {

// Only a program file is started: a name ending in ".exe" (in any case). CreateProcess runs a
// batch file (.bat, .cmd) through the command interpreter by itself, and .com, .pif or .scr are
// not what the client starts either. A quote would end the quoted command line early, and a colon
// after the drive names a file's alternate data stream, whose own name may end in ".exe".
bool isProgramFilePath(const std::string& path)
{
    if (path.size() <= 4 || path.find('"') != std::string::npos ||
        path.find(':', 2) != std::string::npos)
        return false;
    std::string extension = path.substr(path.size() - 4);
    for (char& c : extension)
        c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension == ".exe";
}

class WindowsDesktop final : public Desktop
{
public:
    void openUrl(NativeWindow owner, const std::string& address) override
    {
        ShellExecuteA(reinterpret_cast<HWND>(owner), "open", address.c_str(), nullptr, nullptr,
                      SW_HIDE);
    }

    bool startProgram(const std::string& path) override
    {
        if (!isProgramFilePath(path))
            return false;
        // Quoted, so that a path with spaces names one program and nothing after it; named as
        // the program too, so that the system neither searches for it nor adds an extension.
        std::string commandLine = '"' + path + '"';
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION process{};
        if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &process))
            return false;
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return true;
    }

    bool ordinaryFileExists(const std::string& path) override
    {
        // A search for exactly this path: wildcards would match other names.
        if (path.empty() || path.find_first_of("*?") != std::string::npos)
            return false;
        WIN32_FIND_DATAA found{};
        const HANDLE search = FindFirstFileA(path.c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return false;
        FindClose(search);
        const DWORD excluded =
            FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
        return (found.dwFileAttributes & excluded) == 0;
    }
};

} // namespace

Desktop& Desktop::system()
{
    static WindowsDesktop desktop;
    return desktop;
}

} // namespace platform
