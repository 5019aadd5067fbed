#include "platform/Desktop.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// Starts argv[0] (searched on PATH when search is true) detached from the client: the program is
// reparented to init, so nothing waits for it. True when it was started; exec failures reach the
// caller through a pipe that closes on a successful exec.
bool startDetached(const std::vector<std::string>& arguments, bool search)
{
    if (arguments.empty() || arguments.front().empty())
        return false;
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            if (search)
                ::execvp(argv[0], argv.data());
            else
                ::execv(argv[0], argv.data());
            const int error = errno;
            [[maybe_unused]] const ssize_t written = ::write(report[1], &error, sizeof error);
            ::_exit(127);
        }
        if (grandchild < 0) {
            const int error = errno;
            [[maybe_unused]] const ssize_t written = ::write(report[1], &error, sizeof error);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    return got == 0;
}

class LinuxDesktop final : public Desktop
{
public:
    // The desktop's opener; no window of the client owns what it opens.
    void openUrl(NativeWindow, const std::string& address) override
    {
        startDetached({"xdg-open", address}, true);
    }

    bool startProgram(const std::string& path) override { return startDetached({path}, false); }

    bool ordinaryFileExists(const std::string& path) override
    {
        struct stat status
        {
        };
        if (path.empty() || ::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
            return false;
        const std::size_t slash = path.rfind('/');
        const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
        return path.compare(nameStart, 1, ".") != 0;
    }
};

} // namespace

Desktop& Desktop::system()
{
    static LinuxDesktop desktop;
    return desktop;
}

} // namespace platform
