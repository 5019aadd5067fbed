/*
 * Looks up the system-information program on each request and starts it through the shell. If no
 * program is found, or it fails to start, a message tells the user.
 */
#include "windows/about/SystemInfoLauncher.h"

#include "platform/Shell.h"
#include "platform/SystemInfoProgram.h"
#include "windows/common/ClientDialogs.h"

#include <QString>

SystemInfoLauncher::SystemInfoLauncher(platform::SystemInfoProgram& program, platform::Shell& shell,
                                       ClientDialogs& dialogs)
    : m_program(program), m_shell(shell), m_dialogs(dialogs)
{
}

void SystemInfoLauncher::StartSysInfo(QWidget* owner)
{
    // Every press looks afresh: nothing is kept between calls.
    const std::optional<std::string> program = m_program.find();
    // The shell is asked only when a path was found.
    if (!program || !m_shell.startProgram(QString::fromLocal8Bit(*program)))
        m_dialogs.tell(owner, u"此时系统信息不可用"_qs);
}
