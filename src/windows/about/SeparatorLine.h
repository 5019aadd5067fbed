#pragma once

#include <QWidget>

// A horizontal line one pixel high, drawn in its own colour or always in white: two of them one
// pixel apart make an etched separator.
class SeparatorLine : public QWidget
{
    Q_OBJECT

public:
    enum class DrawMode
    {
        CopyPen,   // the line's own colour
        Whiteness, // always white
    };

    explicit SeparatorLine(QWidget* parent) : QWidget(parent) {}

    void setDrawMode(DrawMode mode);
    // Both end points, in pixels of the parent.
    void setEnds(int x1, int x2, int y);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DrawMode m_mode = DrawMode::CopyPen;
};
