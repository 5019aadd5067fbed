#pragma once

#include <QString>

class QWidget;
namespace platform {
class Registry;
class Shell;
} // namespace platform

// Finds the system-information tool through the registry and starts it, or tells the user that
// it is not available.
class SystemInfoLauncher
{
public:
    SystemInfoLauncher(platform::Registry& registry, platform::Shell& shell);

    // Reads one registry value as text into KeyVal: text values as they stand, 32-bit numbers as
    // their decimal text; a value of another type leaves KeyVal as it was. False, with KeyVal
    // empty, when the key cannot be opened or the value cannot be read.
    bool GetKeyValue(qint32 KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                     QString& KeyVal);

    // Starts the tool, or shows "此时系统信息不可用" over owner.
    void StartSysInfo(QWidget* owner);

private:
    bool startTool();

    platform::Registry& m_registry;
    platform::Shell& m_shell;
};
