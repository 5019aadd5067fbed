#include "platform/ProcessMemory.h"

#include <windows.h>

namespace platform {
namespace {

class WindowsProcessMemory final : public ProcessMemory
{
public:
    void TrimWorkingSet() override
    {
        // Both sizes -1 asks Windows to remove as many pages as it can; the result is of no use.
        SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1),
                                 static_cast<SIZE_T>(-1));
    }
};

} // namespace

ProcessMemory& ProcessMemory::system()
{
    static WindowsProcessMemory memory;
    return memory;
}

} // namespace platform
