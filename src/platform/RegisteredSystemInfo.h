#pragma once

#include "platform/SystemInfoProgram.h"

#include <functional>

namespace platform {

class Registry;

// Windows' system-information program as its registry names it: the path under
// HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO (value PATH), as it stands; failing
// that, MSINFO32.EXE in the folder under ...\Shared Tools Location (value MSINFO), when that file
// exists.
class RegisteredSystemInfo final : public SystemInfoProgram
{
public:
    using FileExists = std::function<bool(const std::string& path)>;

    RegisteredSystemInfo(Registry& registry, FileExists ordinaryFileExists);

    std::optional<std::string> find() override;

private:
    Registry& m_registry;
    FileExists m_fileExists;
};

} // namespace platform
