#include "platform/MemoryRegistry.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

const std::string SystemInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";

// The first program of that name in a folder of PATH, or empty text.
std::string findExecutable(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        start = end + 1;
        if (folder.empty())
            continue;
        const std::string candidate = folder + '/' + name;
        struct stat status
        {
        };
        if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// Linux has no registry. This read-only view holds the one thing the client reads from it: where
// the desktop's graphical system-information program is, looked up afresh on every read.
class LinuxRegistry final : public MemoryRegistry
{
public:
    LinuxRegistry() { setReadOnly(true); }

    Value readValue(std::int32_t root, const std::string& keyPath, const std::string& valueName,
                    std::size_t capacity) override
    {
        removeKey(HkeyLocalMachine, SystemInfoKey);
        const std::string program = systemInfoProgram();
        if (!program.empty())
            setText(HkeyLocalMachine, SystemInfoKey, "PATH", program);
        return MemoryRegistry::readValue(root, keyPath, valueName, capacity);
    }

private:
    static std::string systemInfoProgram()
    {
        for (const char* name : {"hardinfo", "hardinfo2", "kinfocenter", "lshw-gtk"}) {
            std::string path = findExecutable(name);
            if (!path.empty())
                return path;
        }
        return {};
    }
};

} // namespace

Registry& Registry::system()
{
    static LinuxRegistry registry;
    return registry;
}

} // namespace platform
