#pragma once

#include <QWidget>

class BrowserView;
class Browser;
class SessionFlow;

// The first window: the service's login page in an embedded browser, nothing else. The session
// flow watches its browser and hands over to the main window once the page leads elsewhere.
class frmLogin : public QWidget
{
    Q_OBJECT

public:
    frmLogin(Browser& browser, SessionFlow& flow);

    // Runs once, before the window is first shown.
    void Load();

    QString LoginUrl() const { return m_loginUrl; }
    BrowserView* WebBrowser1() const { return m_browser; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void onDocumentComplete();

    SessionFlow& m_flow;
    BrowserView* m_browser;
    QString m_loginUrl;
};
