/*
 * A label over the page that shows the zoom level as a percentage, centred near the page's top. It
 * hides itself ShownMs after the latest showLevel call.
 */
#include "browser/ZoomIndicator.h"

ZoomIndicator::ZoomIndicator(QWidget* page) : QLabel(page)
{
    setObjectName(u"ZoomIndicator"_qs);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(u"QLabel { background: rgba(40, 40, 40, 210); color: white;"
                  u" border-radius: 6px; padding: 6px 14px; font-size: 14pt; }"_qs);
    hide();
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(ShownMs);
    connect(&m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
}

void ZoomIndicator::showLevel(qreal factor)
{
    // A factor of 1.25 reads 125%.
    setText(u"缩放 %1%"_qs.arg(qRound(factor * 100)));
    adjustSize();
    const QWidget* page = parentWidget();
    move((page->width() - width()) / 2, 16);
    raise();
    show();
    // Each call restarts the countdown, so the label stays up while zooming continues.
    m_hideTimer.start();
}
