#include "windows/ClientPlatform.h"

#include "platform/ProcessMemory.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

ClientPlatform ClientPlatform::system()
{
    return {platform::ProcessMemory::system(), platform::Registry::system(),
            platform::Shell::system()};
}
