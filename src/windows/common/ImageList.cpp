/*
 * Gives 1-based picture lookup and icon rendering for fractional screen scales.
 */
#include "windows/common/ImageList.h"

#include <cmath>

QIcon ImageList::picture(int index) const
{
    // Index 1 maps to element 0; any index out of range gives an empty icon.
    return m_images.value(index - 1);
}

QPixmap pictureAtScale(const QIcon& picture, QSize size, qreal devicePixelRatio)
{
    const qreal drawnFor = std::ceil(devicePixelRatio);
    QPixmap pixmap = picture.pixmap(size, drawnFor);
    if (drawnFor == devicePixelRatio)
        return pixmap;
    // For example, at ratio 1.5 and size 16x16, the 2x pixmap is scaled to 24x24.
    pixmap = pixmap.scaled((QSizeF(size) * devicePixelRatio).toSize(), Qt::KeepAspectRatio,
                           Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}
