#include "platform/ProcessMemory.h"

#include <malloc.h>

namespace platform {
namespace {

class LinuxProcessMemory final : public ProcessMemory
{
public:
    // Linux has no working-set call: the nearest is giving free heap pages back.
    void TrimWorkingSet() override { malloc_trim(0); }
};

} // namespace

ProcessMemory& ProcessMemory::system()
{
    static LinuxProcessMemory memory;
    return memory;
}

} // namespace platform
