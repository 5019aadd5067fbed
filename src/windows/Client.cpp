#include "windows/Client.h"

#include "browser/PageNotifications.h"
#include "session/ServiceAddress.h"
#include "windows/common/IconStore.h"
#include "windows/common/Product.h"

#include <QCoreApplication>

namespace {

void leaveEventLoop()
{
    QCoreApplication::exit(0);
}

} // namespace

Client::Client(std::function<void()> endProgram, ClientPlatform platform)
    : m_policy(QUrl(ServiceBaseUrl())), m_host(platform.shell, platform.dialogs, m_policy),
      m_browser(m_host, m_policy),
      m_windows(m_browser, platform, endProgram ? std::move(endProgram) : leaveEventLoop),
      m_flow(m_public, m_windows, platform.memory)
{
    m_windows.setFlow(&m_flow);
    // The desktop shows the client's name and icon on the pages' notifications; the icon's name
    // in the desktop's theme is that of the desktop entry.
    m_browser.notifications().setSender({Product::clientName(),
                                         QStringLiteral(YF_DESKTOP_FILE_NAME),
                                         IconStore::applicationIcon()});
}

// Without shutdown() the members still go in order, owners last, but a print the engine is
// still laying out is not waited for.
Client::~Client() = default;

void Client::start()
{
    m_flow.start();
}

void Client::shutdown()
{
    if (std::exchange(m_shutDown, true))
        return;
    m_browser.endDialogs();
    m_browser.endDownloads();
    m_windows.closeAll();
    m_browser.endPopups();
    // What went with a dialog or a window and was left for the event loop goes now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_browser.waitForPrints();
    m_browser.endProfile();
}
