/*
 * Turns off Qt's shader disk cache for this process.
 */
#include "platform/ProcessEnvironment.h"

#include <QByteArray>

namespace platform {

void keepProcessOffDisk()
{
    qputenv("QT_DISABLE_SHADER_DISK_CACHE", "1");
}

} // namespace platform
