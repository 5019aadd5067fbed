#include "windows/common/ImageList.h"

QIcon ImageList::Picture(int index) const
{
    return m_images.value(index - 1);
}
