#pragma once

namespace platform {
class ProcessMemory;
class Registry;
class Shell;
} // namespace platform

// The operating-system services the client's windows use; tests put fakes in their place.
struct ClientPlatform
{
    platform::ProcessMemory& memory;
    platform::Registry& registry;
    platform::Shell& shell;

    static ClientPlatform system();
};
