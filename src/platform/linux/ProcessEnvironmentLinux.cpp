#include "platform/ProcessEnvironment.h"

#include <QByteArray>
#include <QFileInfo>
#include <unistd.h>

namespace platform {

void keepProcessOffDisk()
{
    // Shader caches of Qt and of Mesa land under the home folder otherwise.
    qputenv("QT_DISABLE_SHADER_DISK_CACHE", "1");
    qputenv("MESA_SHADER_CACHE_DISABLE", "true");

    // Without a runtime folder Qt makes one of its own under /tmp. Where the system keeps one
    // for this user but the session did not name it, use that one.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray own = "/run/user/" + QByteArray::number(getuid());
        const QFileInfo folder(QString::fromLocal8Bit(own));
        if (folder.isDir() && folder.ownerId() == getuid())
            qputenv("XDG_RUNTIME_DIR", own);
    }
}

} // namespace platform
