#include "platform/Desktop.h"

// The shell's declarations need the types of <windows.h> before them.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

namespace platform {
namespace {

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
        if (path.empty() || path.find('"') != std::string::npos)
            return false;
        // Quoted, so that a path with spaces names one program and nothing after it.
        std::string commandLine = '"' + path + '"';
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION process{};
        if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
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
