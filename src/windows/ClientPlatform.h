#pragma once

class ClientDialogs;
namespace platform {
class ProcessMemory;
class Shell;
class SystemInfoProgram;
} // namespace platform

// The operating-system services and the dialogs the client's windows use; tests put their own
// in their place.
struct ClientPlatform
{
    platform::ProcessMemory& memory;
    platform::SystemInfoProgram& systemInfo;
    platform::Shell& shell;
    ClientDialogs& dialogs;

    static ClientPlatform system();
};
