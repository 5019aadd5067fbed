#include "platform/DesktopNotifications.h"

#include <QSystemTrayIcon>
#include <QTimer>
#include <optional>
#include <utility>

namespace platform {
namespace {

// How long a balloon stays, where the system lets the program say.
constexpr int BalloonMs = 10000;

// The balloon of the client's icon in the notification area. The area shows one balloon at a
// time: a new one takes the place of the one before, which is then closed, and a click on the
// balloon is a click on the last one shown.
class WindowsDesktopNotifications final : public DesktopNotifications
{
public:
    explicit WindowsDesktopNotifications(const Sender& sender) : m_icon(sender.icon)
    {
        m_tray.setIcon(sender.icon);
        m_tray.setToolTip(sender.name);
        connect(&m_tray, &QSystemTrayIcon::messageClicked, this, [this] {
            if (m_current)
                Q_EMIT clicked(*m_current);
        });
    }

    void show(quint64 key, const QString& title, const QString& message) override
    {
        if (!QSystemTrayIcon::isSystemTrayAvailable() || !QSystemTrayIcon::supportsMessages()) {
            QTimer::singleShot(0, this, [this, key] {
                Q_EMIT unavailable(QStringLiteral("no notification area"));
                Q_EMIT closed(key);
            });
            return;
        }
        const std::optional<quint64> replaced = std::exchange(m_current, key);
        m_tray.show();
        m_tray.showMessage(title, message, m_icon, BalloonMs);
        QTimer::singleShot(0, this, [this, key, replaced] {
            if (replaced)
                Q_EMIT closed(*replaced);
            Q_EMIT shown(key);
        });
    }

    void close(quint64 key) override
    {
        if (m_current != key)
            return;
        // The balloon goes with the icon; the next one shows the icon again.
        m_current.reset();
        m_tray.hide();
    }

private:
    const QIcon m_icon;
    QSystemTrayIcon m_tray;
    std::optional<quint64> m_current;
};

} // namespace

std::unique_ptr<DesktopNotifications> DesktopNotifications::create(const Sender& sender)
{
    return std::make_unique<WindowsDesktopNotifications>(sender);
}

} // namespace platform
