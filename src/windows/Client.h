#pragma once

#include "session/Public.h"
#include "session/SessionFlow.h"
#include "windows/ClientPlatform.h"
#include "windows/ClientWindows.h"

#include <QObject>

#include <functional>

class QWebEngineProfile;

// Owner of everything the client runs on: the browser profile, the session state, the windows
// and the flow between them. The profile is made first and destroyed last.
class Client : public QObject
{
    Q_OBJECT

public:
    // endProgram ends the process; by default it leaves the application's event loop.
    explicit Client(std::function<void()> endProgram = {},
                    ClientPlatform platform = ClientPlatform::system());
    ~Client() override;

    void start();

    QWebEngineProfile* profile() const { return m_profile; }
    SessionFlow& flow() { return m_flow; }
    ClientWindows& windows() { return m_windows; }

private:
    QWebEngineProfile* m_profile;
    Public m_public;
    ClientWindows m_windows;
    SessionFlow m_flow;
};
