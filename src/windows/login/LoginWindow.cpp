/*
 * Shows the service's login page in a browser view that fills the window, and reports to the
 * session flow. Each completed document's location goes to DetectLogin together with the login
 * address. A close that comes from the user or the system is reported too. The constructor
 * connects the browser, while Load sets the login address and starts navigation.
 */
#include "windows/login/LoginWindow.h"

#include "browser/AccessibleRole.h"
#include "browser/BrowserView.h"
#include "session/ServiceAddress.h"
#include "session/SessionFlow.h"
#include "windows/common/IconStore.h"
#include "windows/common/Product.h"
#include "windows/common/Twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

// CustomizeWindowHint limits the title bar to the hints listed, so there is no maximise button.
LoginWindow::LoginWindow(Browser& browser, SessionFlow& flow)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      m_flow(flow), m_browserView(new BrowserView(browser, this))
{
    setObjectName(u"frmLogin"_qs);
    setAccessibleRole(staticMetaObject, QAccessible::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"云帆讯达登录"_qs);
    // 5295 and 3825 twips give 353 by 255 pixels.
    resize(Twips::toPixels(5295), Twips::toPixels(3825));
    m_browserView->setObjectName(u"WebBrowser1"_qs);
    // A starting place of 8, 8, 121 by 73 pixels; resizeEvent makes the view fill the window.
    m_browserView->setGeometry(Twips::toPixels(120), Twips::toPixels(120), Twips::toPixels(1815),
                               Twips::toPixels(1095));
    // Whichever document completed, a frame's too, the page's own address decides.
    connect(m_browserView, &BrowserView::DocumentComplete, this,
            [this](const QString&, const QString& location) {
                m_flow.DetectLogin(m_loginUrl, location);
            });
}

void LoginWindow::Load()
{
    m_flow.loginWindowLoad();
    setWindowIcon(IconStore::applicationIcon());
    setWindowTitle(Product::clientName() + u" - 登录"_qs);
    setWindowState(Qt::WindowNoState);
    // With no owner the window starts centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    // Stored before Navigate so that the first DocumentComplete compares against this address and
    // not an empty one.
    m_loginUrl = loginAddress();
    m_browserView->setTop(0);
    m_browserView->setLeft(0);
    m_browserView->Navigate(m_loginUrl);
}

void LoginWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (width() <= 0)
        return;
    m_browserView->setWidth(width());
    m_browserView->setHeight(height());
}

void LoginWindow::closeEvent(QCloseEvent* event)
{
    // A closed window's browser reports nothing more, even before the window is destroyed.
    disconnect(m_browserView, nullptr, this, nullptr);
    event->accept();
    // Only a close from the user or the window system counts; a close() from code does not reach
    // the flow.
    if (event->spontaneous())
        m_flow.loginWindowClosedByUser();
}
