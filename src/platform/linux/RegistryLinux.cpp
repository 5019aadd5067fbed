#include "platform/MemoryRegistry.h"

#include <QStandardPaths>
#include <QStringList>

namespace platform {
namespace {

const QByteArray SystemInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";

// Linux has no registry. This read-only view holds the one thing the client reads from it: where
// the desktop's graphical system-information program is, looked up afresh on every opening.
class LinuxRegistry final : public MemoryRegistry
{
public:
    LinuxRegistry() { setReadOnly(true); }

    long OpenKey(qint32 root, const QByteArray& path, quint32 access, Key* key) override
    {
        removeKey(HkeyLocalMachine, SystemInfoKey);
        const QString program = systemInfoProgram();
        if (!program.isEmpty())
            setText(HkeyLocalMachine, SystemInfoKey, "PATH", program.toLocal8Bit());
        return MemoryRegistry::OpenKey(root, path, access, key);
    }

private:
    static QString systemInfoProgram()
    {
        for (const QString& name :
             {u"hardinfo"_qs, u"hardinfo2"_qs, u"kinfocenter"_qs, u"lshw-gtk"_qs}) {
            const QString path = QStandardPaths::findExecutable(name);
            if (!path.isEmpty())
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
