/*
 * Built on first call from the registry, which gives the program's path, and the desktop, which
 * confirms it is an ordinary file.
 */
#include "platform/Desktop.h"
#include "platform/RegisteredSystemInfo.h"
#include "platform/Registry.h"

namespace platform {

SystemInfoProgram& SystemInfoProgram::system()
{
    static RegisteredSystemInfo program(Registry::system(), [](const std::string& path) {
        return Desktop::system().ordinaryFileExists(path);
    });
    return program;
}

} // namespace platform
