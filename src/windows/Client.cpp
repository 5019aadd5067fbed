#include "windows/Client.h"

#include "browser/Browser.h"

#include <QCoreApplication>

namespace {

void leaveEventLoop()
{
    QCoreApplication::exit(0);
}

} // namespace

Client::Client(std::function<void()> endProgram, ClientPlatform platform)
    : m_host(platform.shell), m_browser(new Browser(m_host, this)),
      m_windows(*m_browser, platform, endProgram ? std::move(endProgram) : leaveEventLoop),
      m_flow(m_public, m_windows, platform.memory)
{
    m_windows.setFlow(&m_flow);
}

Client::~Client() = default;

void Client::start()
{
    m_flow.Start();
}
