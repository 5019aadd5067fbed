#include "platform/SystemInfoProgram.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// The first program of that name in a folder of PATH, or empty text.
std::string findExecutable(const std::string& name)
{
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "";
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

// The desktops' graphical system-information programs, in the order they are preferred.
class SearchedSystemInfo final : public SystemInfoProgram
{
public:
    std::optional<std::string> find() override
    {
        for (const char* name : {"hardinfo", "hardinfo2", "kinfocenter", "lshw-gtk"}) {
            std::string path = findExecutable(name);
            if (!path.empty())
                return path;
        }
        return std::nullopt;
    }
};

} // namespace

SystemInfoProgram& SystemInfoProgram::system()
{
    static SearchedSystemInfo program;
    return program;
}

} // namespace platform
