#pragma once

#include <optional>
#include <string>

namespace platform {

// Where the desktop's graphical system-information program is, looked up afresh at every call:
// nothing is kept between calls. The path is in the system's ANSI code page.
class SystemInfoProgram
{
public:
    virtual ~SystemInfoProgram() = default;

    // The program's path as the system names it (it may still fail to start), or nothing when
    // the system names none.
    virtual std::optional<std::string> find() = 0;

    // Windows: the MSINFO32 the registry names (RegisteredSystemInfo). Linux: the first of
    // hardinfo, hardinfo2, kinfocenter and lshw-gtk found on PATH.
    static SystemInfoProgram& system();
};

} // namespace platform
