/*
 * Builds the application icon once, on first call, from one bundled PNG per listed size.
 */
#include "windows/common/IconStore.h"

namespace IconStore {

QIcon applicationIcon()
{
    static const QIcon icon = [] {
        QIcon drawn;
        for (const int size : {16, 24, 32, 48, 64, 128, 256})
            drawn.addFile(u":/icons/app-%1.png"_qs.arg(size), QSize(size, size));
        return drawn;
    }();
    return icon;
}

} // namespace IconStore
