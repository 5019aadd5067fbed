#include "windows/common/IconStore.h"

namespace icoForm {

const ImageList& ImageList1()
{
    static const ImageList images = [] {
        QIcon appIcon;
        for (const int size : {16, 24, 32, 48, 64, 128, 256})
            appIcon.addFile(u":/icons/app-%1.png"_qs.arg(size), QSize(size, size));
        return ImageList({appIcon});
    }();
    return images;
}

} // namespace icoForm
