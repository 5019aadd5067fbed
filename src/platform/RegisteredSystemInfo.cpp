/*
 * Finds the system-information program through two registry values read with GetKeyValue. The
 * first gives a path that is returned unchecked. The second gives a folder, and its MSINFO32.EXE
 * is returned only when the file-exists check passes.
 */
#include "platform/RegisteredSystemInfo.h"

#include "platform/KeyValue.h"

namespace platform {

RegisteredSystemInfo::RegisteredSystemInfo(Registry& registry, FileExists ordinaryFileExists)
    : m_registry(registry), m_fileExists(std::move(ordinaryFileExists))
{
}

std::optional<std::string> RegisteredSystemInfo::find()
{
    std::string toolPath;
    if (GetKeyValue(m_registry, Registry::HkeyLocalMachine,
                    "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", toolPath))
        return toolPath;
    if (GetKeyValue(m_registry, Registry::HkeyLocalMachine,
                    "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", toolPath)) {
        const std::string tool = toolPath + "\\MSINFO32.EXE";
        if (m_fileExists(tool))
            return tool;
    }
    return std::nullopt;
}

} // namespace platform
