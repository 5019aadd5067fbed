#include "session/SessionFlow.h"

#include "platform/ProcessMemory.h"
#include "session/ServiceAddress.h"
#include "session/SessionWindows.h"

namespace {

// A fragment names a place in the document, not another document: the address is compared
// without it, the rest exactly as it stands.
QStringView withoutFragment(const QString& address)
{
    return QStringView(address).left(address.indexOf(u'#'));
}

} // namespace

SessionFlow::SessionFlow(Public& state, SessionWindows& windows, platform::ProcessMemory& memory)
    : m_state(state), m_windows(windows), m_memory(memory)
{
}

void SessionFlow::start()
{
    m_windows.showLoginWindow();
}

void SessionFlow::loginWindowLoad()
{
    m_state.LoggedIn = false;
}

void SessionFlow::DetectLogin(const QString& loginUrl, const QString& location)
{
    if (location.isEmpty() || withoutFragment(location) == withoutFragment(loginUrl))
        return;
    m_state.LoggedIn = true;
    m_state.SessionUrl = location;
    m_windows.handOver(QUrl(m_state.SessionUrl));
}

void SessionFlow::loginWindowClosedByUser()
{
    ExitProgram();
}

void SessionFlow::DetectLogout(const QString& url)
{
    if (withoutFragment(url) != withoutFragment(loginAddress()))
        return;
    ++m_sessionsEnded;
    m_exitAsked = false;
    m_closingForLogout = true;
    m_windows.closeMainWindow();
    m_closingForLogout = false;
    m_windows.closeLoginWindow();
    m_windows.showLoginWindow();
}

bool SessionFlow::mainWindowCloseRequest(bool byUser)
{
    if (!byUser)
        return false;
    ExitProgram();
    return true;
}

void SessionFlow::mainWindowUnload()
{
    TrimWorkingSet();
    // Closed by something else than a logout (the desktop session ending, say): with no
    // window left the program would linger invisibly, so it ends.
    if (!m_closingForLogout)
        m_windows.endProgram();
}

void SessionFlow::ExitProgram()
{
    if (!m_state.LoggedIn) {
        endProgram();
        return;
    }
    if (m_exitAsked)
        return;
    m_exitAsked = true;
    const int session = m_sessionsEnded;
    m_windows.confirmExit([this, session](bool ok) {
        if (session != m_sessionsEnded)
            return;
        if (!ok) {
            m_exitAsked = false;
            return;
        }
        // As a browser closing a window with unsaved work: the page's own question comes after
        // the exit question, and staying counts as Cancel.
        m_windows.confirmLeavePage([this, session](bool leave) {
            if (session != m_sessionsEnded)
                return;
            m_exitAsked = false;
            if (!leave)
                return;
            m_state.LoggedIn = false;
            endProgram();
        });
    });
}

void SessionFlow::endProgram()
{
    TrimWorkingSet();
    m_windows.endProgram();
}

void SessionFlow::TrimWorkingSet()
{
    m_memory.TrimWorkingSet();
}
