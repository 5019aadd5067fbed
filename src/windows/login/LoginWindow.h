#pragma once

#include <QWidget>

class BrowserView;
class Browser;
class SessionFlow;

// The first window (object name "frmLogin"): the service's login page in an embedded browser,
// nothing else. The session flow watches its browser and hands over to the main window once the
// page leads elsewhere.
class LoginWindow : public QWidget
{
    Q_OBJECT

public:
    LoginWindow(Browser& browser, SessionFlow& flow);

    // Runs once, before the window is first shown.
    void Load();

    QString LoginUrl() const { return m_loginUrl; }
    BrowserView* browserView() const { return m_browserView; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    SessionFlow& m_flow;
    BrowserView* m_browserView;
    QString m_loginUrl;
};
