#include "windows/login/LoginWindow.h"

#include "browser/BrowserView.h"
#include "windows/common/Product.h"
#include "session/ServiceAddress.h"
#include "session/SessionFlow.h"
#include "windows/common/IconStore.h"
#include "windows/common/Twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

frmLogin::frmLogin(Browser& browser, SessionFlow& flow)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      m_flow(flow), m_browser(new BrowserView(browser, this))
{
    setObjectName(u"frmLogin"_qs);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"云帆讯达登录"_qs);
    resize(Twips::toPixels(5295), Twips::toPixels(3825));
    m_browser->setObjectName(u"WebBrowser1"_qs);
    m_browser->setGeometry(Twips::toPixels(120), Twips::toPixels(120), Twips::toPixels(1815),
                           Twips::toPixels(1095));
    connect(m_browser, &BrowserView::DocumentComplete, this, &frmLogin::onDocumentComplete);
}

void frmLogin::Load()
{
    m_flow.LoginWindowLoad();
    setWindowIcon(icoForm::ImageList1().Picture(1));
    setWindowTitle(Product::ClientName() + u" - 登录"_qs);
    setWindowState(Qt::WindowNoState);
    // With no owner the window starts centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    m_loginUrl = ::LoginUrl();
    m_browser->setTop(0);
    m_browser->setLeft(0);
    m_browser->setSilent(true);
    m_browser->Navigate(m_loginUrl);
}

void frmLogin::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (width() <= 0)
        return;
    m_browser->setWidth(width());
    m_browser->setHeight(height());
}

void frmLogin::closeEvent(QCloseEvent* event)
{
    // A closed window's browser reports nothing more, even before the window is destroyed.
    disconnect(m_browser, nullptr, this, nullptr);
    event->accept();
    if (event->spontaneous())
        m_flow.LoginWindowClosedByUser();
}

void frmLogin::onDocumentComplete()
{
    m_flow.DetectLogin(m_loginUrl, m_browser->LocationURL());
}
