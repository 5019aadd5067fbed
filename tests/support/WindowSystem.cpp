/*
 * Drives a real X display for GUI tests. It starts openbox and waits until it manages the screen,
 * and moves and presses the mouse by running xdotool. Over Qt's own xcb connection it asks for
 * maximising, resizes windows, reads and writes _NET_FRAME_EXTENTS and finds the outermost window
 * around a widget. Each request is flushed at once, so the server has it before the test waits for
 * Qt to react.
 */
#include "WindowSystem.h"

#include "ClientFixture.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* connection()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Q_ASSERT(x11);
    return x11->connection();
}

xcb_atom_t atom(const char* name)
{
    const auto cookie = xcb_intern_atom(connection(), 0, static_cast<uint16_t>(strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection(), cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return result;
}

xcb_window_t rootWindow()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

bool windowManagerRuns()
{
    // A window manager publishes its check window on the root window; an empty property means none
    // has taken over yet.
    const auto cookie = xcb_get_property(connection(), 0, rootWindow(),
                                         atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection(), cookie, nullptr);
    const bool runs = reply && xcb_get_property_value_length(reply) > 0;
    free(reply);
    return runs;
}

bool xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(u"xdotool"_qs, arguments);
    bool finished = false;
    QObject::connect(&process, &QProcess::finished, [&] { finished = true; });
    // Waiting in the event loop rather than blocking lets Qt keep handling X events while xdotool
    // acts. Success needs a normal exit with code 0, and a timeout counts as failure.
    return ClientFixture::waitFor([&] { return finished; }) &&
           process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString number(int value)
{
    return QString::number(value);
}

} // namespace

WindowManager::~WindowManager()
{
    // Only a running openbox is stopped; after terminate it gets up to ten seconds to exit.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    m_process.waitForFinished(10000);
}

bool WindowManager::start()
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    // openbox's errors go to the test's own standard error, its output is discarded, and it starts
    // without session management.
    m_process.start(u"openbox"_qs, {u"--sm-disable"_qs});
    if (!m_process.waitForStarted())
        return false;
    // A started process is not enough: the wait lasts until the root window announces a window
    // manager.
    return ClientFixture::waitFor([] { return windowManagerRuns(); });
}

bool WindowManager::pressMouse(const QPoint& at)
{
    return moveMouse(at) && xdotool({u"mousedown"_qs, u"1"_qs});
}

bool WindowManager::moveMouse(const QPoint& to)
{
    return xdotool({u"mousemove"_qs, number(to.x()), number(to.y())});
}

bool WindowManager::releaseMouse()
{
    return xdotool({u"mouseup"_qs, u"1"_qs});
}

void WindowManager::setMaximised(QWidget* window, bool maximised)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window->winId());
    event.type = atom("_NET_WM_STATE");
    // In _NET_WM_STATE, 1 adds both maximised states and 0 removes them. The message is sent to
    // the root window with the substructure masks, which is where a window manager takes client
    // requests.
    event.data.data32[0] = maximised ? 1 : 0;
    event.data.data32[1] = atom("_NET_WM_STATE_MAXIMIZED_VERT");
    event.data.data32[2] = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    event.data.data32[3] = 1; // from an application, as wmctrl sends it
    xcb_send_event(connection(), 0, rootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection());
}

void resizeAsWindowSystem(QWidget* window, const QSize& size)
{
    // Values must follow the value mask's bit order, width before height.
    const uint32_t values[] = {uint32_t(size.width()), uint32_t(size.height())};
    xcb_configure_window(connection(), static_cast<xcb_window_t>(window->winId()),
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    xcb_flush(connection());
}

QMargins announcedFrame(QWidget* window)
{
    const auto cookie =
        xcb_get_property(connection(), 0, static_cast<xcb_window_t>(window->winId()),
                         atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection(), cookie, nullptr);
    QMargins frame;
    // Only a reply of four 32-bit values, 16 bytes, is read; anything else leaves all margins
    // zero.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        // Left, right, top, bottom.
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // The property runs left, right, top, bottom, while QMargins takes left, top, right,
        // bottom, hence indices 0, 2, 1, 3.
        frame = QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
    }
    free(reply);
    return frame;
}

void announceFrame(QWidget* window, const QMargins& frame)
{
    const uint32_t values[] = {uint32_t(frame.left()), uint32_t(frame.right()),
                               uint32_t(frame.top()), uint32_t(frame.bottom())};
    xcb_change_property(connection(), XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), atom("_NET_FRAME_EXTENTS"),
                        XCB_ATOM_CARDINAL, 32, 4, values);
    xcb_flush(connection());
}

QRect frameOnServer(QWidget* window)
{
    xcb_window_t current = static_cast<xcb_window_t>(window->winId());
    // Climbs until the parent is the root, so current ends as the root's child holding the window:
    // the window manager's frame, or the window itself when nothing reparented it. A failed query
    // gives an empty rect.
    for (;;) {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection(), xcb_query_tree(connection(), current), nullptr);
        if (!tree)
            return {};
        const xcb_window_t parent = tree->parent;
        const xcb_window_t root = tree->root;
        free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE)
            break;
        current = parent;
    }
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), current), nullptr);
    if (!geometry)
        return {};
    const int border = geometry->border_width;
    // X geometry leaves the border out, so the outer size adds it on both sides: 300 by 200 with
    // border 1 gives 302 by 202. Since current is a child of the root, x and y are screen
    // coordinates.
    const QRect frame(geometry->x, geometry->y, geometry->width + 2 * border,
                      geometry->height + 2 * border);
    free(geometry);
    return frame;
}
