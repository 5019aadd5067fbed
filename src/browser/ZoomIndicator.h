#pragma once

#include <QLabel>
#include <QTimer>

// The zoom level, shown for a moment over the top of the page after each change.
class ZoomIndicator : public QLabel
{
    Q_OBJECT

public:
    static constexpr int ShownMs = 1500;

    explicit ZoomIndicator(QWidget* page);

    void showLevel(qreal factor);

private:
    QTimer m_hideTimer;
};
