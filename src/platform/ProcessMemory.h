#pragma once

namespace platform {

// The process's own memory, as far as the client manages it.
class ProcessMemory
{
public:
    virtual ~ProcessMemory() = default;

    // Hands as much of the process's memory back to the system as it will take.
    virtual void TrimWorkingSet() = 0;

    static ProcessMemory& system();
};

} // namespace platform
