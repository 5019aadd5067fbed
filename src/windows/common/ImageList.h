#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>

// A list of pictures addressed from 1, like the image lists the windows take their icons from.
class ImageList
{
public:
    ImageList() = default;
    explicit ImageList(QList<QIcon> images) : m_images(std::move(images)) {}

    int count() const { return static_cast<int>(m_images.size()); }
    // The picture at position index (1 to count()).
    QIcon picture(int index) const;

private:
    QList<QIcon> m_images;
};

// The picture at size logical pixels on a screen of the device pixel ratio. Pictures are
// drawn for 1x and 2x; between the two (1.5) the 2x drawing is scaled down, never the 1x
// drawing enlarged.
QPixmap pictureAtScale(const QIcon& picture, QSize size, qreal devicePixelRatio);
