#pragma once

class ClientDialogs;
class QWidget;
namespace platform {
class Shell;
class SystemInfoProgram;
} // namespace platform

// Starts the desktop's system-information program, or tells the user that it is not available.
class SystemInfoLauncher
{
public:
    SystemInfoLauncher(platform::SystemInfoProgram& program, platform::Shell& shell,
                       ClientDialogs& dialogs);

    // Starts the program the system names, or shows "此时系统信息不可用" over owner when it names
    // none or the program does not start.
    void StartSysInfo(QWidget* owner);

private:
    platform::SystemInfoProgram& m_program;
    platform::Shell& m_shell;
    ClientDialogs& m_dialogs;
};
