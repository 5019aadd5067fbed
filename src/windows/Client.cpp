#include "windows/Client.h"

#include "browser/Browser.h"
#include "session/ServiceAddress.h"

#include <QCoreApplication>

namespace {

void leaveEventLoop()
{
    QCoreApplication::exit(0);
}

UrlPolicy servicePolicy()
{
    return UrlPolicy(QUrl(ServiceBaseUrl()));
}

} // namespace

Client::Client(std::function<void()> endProgram, ClientPlatform platform)
    : m_host(platform.shell, servicePolicy()),
      m_browser(new Browser(m_host, servicePolicy(), this)),
      m_windows(*m_browser, platform, endProgram ? std::move(endProgram) : leaveEventLoop),
      m_flow(m_public, m_windows, platform.memory)
{
    m_windows.setFlow(&m_flow);
}

Client::~Client() = default;

void Client::start()
{
    m_flow.start();
}
