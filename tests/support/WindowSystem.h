#pragma once

#include <QMargins>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>

class QWidget;

// A real window manager (openbox) on the test's display, and the user's hands on it: the mouse
// through xdotool, the window manager's own requests through the X server.
class WindowManager
{
public:
    WindowManager() = default;
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    ~WindowManager();

    // Starts openbox and waits until it manages the screen; false when it did not.
    [[nodiscard]] bool start();

    // The mouse's left button pressed at a point, moved with the button held, released.
    [[nodiscard]] static bool pressMouse(const QPoint& at);
    [[nodiscard]] static bool moveMouse(const QPoint& to);
    [[nodiscard]] static bool releaseMouse();
    // Asks the window manager to maximise or restore the window, as its title bar's button does.
    static void setMaximised(QWidget* window, bool maximised);

private:
    QProcess m_process;
};

// The window's frame as the X server has it now: the top-level window the window manager put
// the window into, or the window itself where there is none.
QRect frameOnServer(QWidget* window);

// Resizes the window on the X server directly, as a window manager that ignores the window's
// size hints does.
void resizeAsWindowSystem(QWidget* window, const QSize& size);

// The frame the window manager says it put around the window (_NET_FRAME_EXTENTS), and the same
// said otherwise, as a window manager does when its frame changes. Qt reads it at the window's
// next move or resize.
QMargins announcedFrame(QWidget* window);
void announceFrame(QWidget* window, const QMargins& frame);
