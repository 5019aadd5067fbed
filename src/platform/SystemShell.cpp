#include "platform/Desktop.h"
#include "platform/Shell.h"

#include <QWidget>

namespace platform {
namespace {

// The client's shell on the system's desktop: texts cross in the system's ANSI code page, and
// the owner is the native window of the widget's top-level window.
class SystemShell final : public Shell
{
public:
    void openDocument(QWidget* owner, const QString& address) override
    {
        // Only a window that already has a native one is named: asking for one would create it.
        const NativeWindow window = owner ? NativeWindow(owner->window()->internalWinId()) : 0;
        Desktop::system().openUrl(window, address.toLocal8Bit().toStdString());
    }

    bool startProgram(const QString& path) override
    {
        return Desktop::system().startProgram(path.toLocal8Bit().toStdString());
    }

    bool ordinaryFileExists(const QString& path) override
    {
        return Desktop::system().ordinaryFileExists(path.toLocal8Bit().toStdString());
    }
};

} // namespace

Shell& Shell::system()
{
    static SystemShell shell;
    return shell;
}

} // namespace platform
