#pragma once

#include <QIcon>
#include <QList>

// A list of pictures addressed from 1, like the image lists the windows take their icons from.
class ImageList
{
public:
    ImageList() = default;
    explicit ImageList(QList<QIcon> images) : m_images(std::move(images)) {}

    int count() const { return static_cast<int>(m_images.size()); }
    // The picture at position index (1 to count()).
    QIcon Picture(int index) const;

private:
    QList<QIcon> m_images;
};
