#include "platform/WindowBackground.h"

#include <QColor>
#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

namespace platform {

void setNativeBackground(QWidget* window, const QColor& colour)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window)
        return;
    const auto id = xcb_window_t(window->window()->winId());
    // A true-colour visual: the pixel is the colour itself.
    const quint32 pixel = colour.rgb() & 0xffffff;
    xcb_change_window_attributes(x11->connection(), id, XCB_CW_BACK_PIXEL, &pixel);
}

} // namespace platform
