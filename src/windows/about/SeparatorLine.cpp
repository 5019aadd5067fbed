/*
 * Paints a one-pixel-high widget in white or in the palette's text colour, once setEnds() has
 * placed and sized it.
 */
#include "windows/about/SeparatorLine.h"

#include <QPainter>

void SeparatorLine::setDrawMode(DrawMode mode)
{
    m_mode = mode;
    update();
}

void SeparatorLine::setEnds(int x1, int x2, int y)
{
    setGeometry(qMin(x1, x2), y, qAbs(x2 - x1) + 1, 1);
}

void SeparatorLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_mode == DrawMode::Whiteness ? QColor(Qt::white)
                                                           : palette().color(QPalette::WindowText));
}
