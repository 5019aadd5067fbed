#pragma once

#include <QLabel>

// A label that opens something: it reports a click of the left mouse button released over it, and
// Space or Enter while it has the focus, which it takes by Tab only (a click leaves the focus
// where it is). Assistive technologies know it as a link that can be pressed.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit LinkLabel(QWidget* parent);

    // As a click: what a screen reader's press does.
    void activate();

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
