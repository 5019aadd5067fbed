/*
 * Opens documents through Qt's desktop services, starts programs detached with no arguments, and
 * checks for visible regular files; system() hands out one instance shared by the process.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace platform {
namespace {

class LinuxShell final : public Shell
{
public:
    void OpenDocument(QWidget*, const QString& address) override
    {
        QDesktopServices::openUrl(QUrl(address));
    }

    bool StartProgram(const QString& path) override
    {
        return !path.isEmpty() && QProcess::startDetached(path, {});
    }

    bool OrdinaryFileExists(const QString& path) override
    {
        const QFileInfo file(path);
        // Hidden files, which on Linux are names starting with a dot, do not count.
        return file.isFile() && !file.isHidden();
    }
};

} // namespace

Shell& Shell::system()
{
    static LinuxShell shell;
    return shell;
}

} // namespace platform
