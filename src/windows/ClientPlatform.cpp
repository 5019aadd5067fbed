/*
 * Builds the ClientPlatform the running client uses from each service's system() or instance()
 * object, in the order of the struct's fields.
 */
#include "windows/ClientPlatform.h"

#include "platform/ProcessMemory.h"
#include "platform/Shell.h"
#include "platform/SystemInfoProgram.h"
#include "windows/common/ShownDialogs.h"

ClientPlatform ClientPlatform::system()
{
    return {platform::ProcessMemory::system(), platform::SystemInfoProgram::system(),
            platform::Shell::system(), ShownDialogs::instance()};
}
