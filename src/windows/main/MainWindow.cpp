#include "windows/main/MainWindow.h"

#include "browser/Browser.h"
#include "browser/BrowserView.h"
#include "session/ServiceAddress.h"
#include "session/SessionFlow.h"
#include "windows/about/AboutDialog.h"
#include "windows/common/IconStore.h"
#include "windows/common/Product.h"
#include "windows/common/Twips.h"
#include "windows/main/MainMenu.h"
#include "windows/main/StatusBar.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

constexpr QSize minimumOuterSize(Twips::toPixels(MainWindow::MinimumWidth),
                                 Twips::toPixels(MainWindow::MinimumHeight));

constexpr int StatusBarDesignHeight = 255;
constexpr int StatusBarHeight = 360;

QString copyrightLine()
{
    return u"版权所有 © %1 %2  网址: %3  电话: %4"_qs.arg(QDate::currentDate().year())
        .arg(Product::vendorShortName(), Product::VendorSiteHost(), Product::VendorPhone());
}

} // namespace

QPoint centredTopLeft(const QRect& screen, const QSize& window)
{
    return {screen.left() + qRound((screen.width() - window.width()) / 2.0),
            screen.top() + qRound((screen.height() - window.height()) / 2.0)};
}

MainWindow::MainWindow(Browser& browser, SessionFlow& flow, ClientPlatform platform,
                       const QUrl& startUrl, BrowserPage* page)
    : m_flow(flow), m_platform(platform), m_client(new QWidget(this)),
      m_browserView(new BrowserView(browser, page, m_client)), m_statusBar(new StatusBar(m_client)),
      m_panelPictures({QIcon(u":/icons/envelope.png"_qs), QIcon(u":/icons/handshake.png"_qs)}),
      m_startUrl(startUrl)
{
    setObjectName(u"zuvex"_qs);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Product::clientName());
    setCentralWidget(m_client);
    m_client->setObjectName(u"ClientArea"_qs);
    m_browserView->setObjectName(u"WebBrowser1"_qs);
    m_statusBar->setObjectName(u"StatusBar1"_qs);
    m_statusBar->resize(m_statusBar->width(), Twips::toPixels(StatusBarDesignHeight));
    m_statusBar->setPanelToolTip(1, u"欢迎"_qs);
    m_statusBar->setPanelToolTip(2, u"版权信息"_qs);
    resize(Twips::toPixels(11040), Twips::toPixels(6240));

    const MainMenuActions actions = buildMainMenu(menuBar());
    for (const auto& [action, command] : actions.pages) {
        connect(action, &QAction::triggered, this,
                [this, command = command] { openPage(command); });
    }
    connect(actions.exit, &QAction::triggered, this, [this] { m_flow.ExitProgram(); });
    connect(actions.about, &QAction::triggered, this, &MainWindow::showAbout);
    connect(m_browserView, &BrowserView::DocumentComplete, this,
            [this](const QString& url) { m_flow.DetectLogout(url); });
}

void MainWindow::Load()
{
    setWindowIcon(IconStore::applicationIcon());
    setWindowTitle(Product::clientName() + u" V"_qs + Product::shortVersion());
    setWindowState(Qt::WindowNoState);
    advertiseMinimumSize();
    placeAtLoad();

    m_browserView->setTop(0);
    m_browserView->setLeft(0);
    m_browserView->Navigate(m_startUrl);

    m_statusBar->resize(m_statusBar->width(), Twips::toPixels(StatusBarHeight));
    m_statusBar->setPanelPicture(1, m_panelPictures.picture(1), u"信封"_qs);
    m_statusBar->setPanelPicture(2, m_panelPictures.picture(2), u"握手"_qs);
    m_statusBar->setPanelText(1, u"欢迎使用"_qs + Product::clientName() + u" Ver "_qs +
                                     Product::fullVersion());
    m_statusBar->setPanelText(2, copyrightLine());
    applyLayout();
}

QSize MainWindow::outerSize() const
{
    return geometry().size() + frameAround();
}

void MainWindow::setOuterSize(const QSize& size)
{
    resize(size - frameAround());
}

QSize MainWindow::frameAround() const
{
    // While the window manager handles a move, Qt can read the frame's margins as none for a
    // moment (seen on a loaded machine: a minimum worked out then made the window grow by its
    // frame), and before its first reading it has a frame of minus one pixel. Only a frame that
    // is there counts; until the next one, the frame seen last stands.
    const QSize now = frameGeometry().size() - geometry().size();
    if (now.width() > 0 || now.height() > 0)
        m_knownFrame = now.expandedTo(QSize(0, 0));
    return m_knownFrame;
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    applyLayout();
    // The window manager may resize the window to the whole screen before it tells that it has
    // maximised it: that size is not the user's.
    const QSize available = screen() ? screen()->availableGeometry().size() : QSize();
    const bool fillsScreen =
        outerSize().width() >= available.width() && outerSize().height() >= available.height();
    if (windowState() == Qt::WindowNoState && !m_wasMaximised && !fillsScreen) {
        m_normalOuterSize = outerSize().expandedTo(minimumOuterSize);
        m_normalFrame = frameAround();
    }
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // The window manager's frame arrives after the window is shown, and changes with its theme.
    advertiseMinimumSize();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (QWindow* window = windowHandle())
        window->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The window manager has put its frame around the window by the time it shows the window,
    // but no move of the window need follow: were the frame noticed only on a move, the window
    // could keep the load's size and minimum reckoned without a frame, larger by the frame.
    if (watched == windowHandle() && event->type() == QEvent::Expose)
        advertiseMinimumSize();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMaximized) {
        m_wasMaximised = true;
        return;
    }
    if (state != Qt::WindowNoState || !m_wasMaximised)
        return;
    // Back from maximised: the window manager gives back a size of its own choosing, and the
    // sizes it passes through on the way are no sizes of the user's. Once its resizes are in,
    // the window returns to the size the user had.
    QTimer::singleShot(0, this, [this] {
        m_wasMaximised = false;
        // With the frame of the normal state: the maximised window's may still be in place.
        if (windowState() == Qt::WindowNoState && m_normalOuterSize.isValid() &&
            outerSize() != m_normalOuterSize)
            resize(m_normalOuterSize - m_normalFrame);
    });
}

void MainWindow::placeAtLoad()
{
    setOuterSize(minimumOuterSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(centredTopLeft(screen->geometry(), outerSize()));
}

void MainWindow::advertiseMinimumSize()
{
    // A maximised window on a screen smaller than the minimum keeps its state and size.
    if (windowState() != Qt::WindowNoState)
        return;
    const QSize frame = frameAround();
    const QSize inner = minimumOuterSize - frame;
    if (minimumSize() != inner)
        setMinimumSize(inner);
    if (m_framePending && isVisible() && !frame.isNull()) {
        m_framePending = false;
        placeAtLoad();
    }
}

void MainWindow::applyLayout()
{
    const int clientWidth = m_client->width();
    const int clientHeight = m_client->height();
    if (clientWidth > 0) {
        const int statusHeight = m_statusBar->height();
        m_statusBar->setGeometry(0, clientHeight - statusHeight, clientWidth, statusHeight);
        m_browserView->setWidth(clientWidth);
        m_browserView->setHeight(clientHeight - statusHeight);
        const int first = qRound(clientWidth * 0.35);
        m_statusBar->setPanelWidth(1, first);
        m_statusBar->setPanelWidth(2, clientWidth - first);
    }

    // A minimised or maximised window cannot be resized: it keeps its state and size.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    // Window managers that ignore the minimum in the hints get the window back to it here.
    advertiseMinimumSize();
    if (outerSize().width() < minimumOuterSize.width())
        setOuterSize({minimumOuterSize.width(), outerSize().height()});
    if (outerSize().height() < minimumOuterSize.height())
        setOuterSize({outerSize().width(), minimumOuterSize.height()});
}

void MainWindow::openPage(const PageCommand& command)
{
    m_browserView->Navigate(pageAddress(command.suffix));
}

void MainWindow::showAbout()
{
    // Modal over this window, but without a nested event loop: a logout while the dialog is open
    // destroys this window, and with it the dialog, safely.
    auto* about = new AboutDialog(this, m_browserView->browser().urlPolicy(), m_platform);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->Load();
    about->open();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_flow.mainWindowCloseRequest(event->spontaneous())) {
        event->ignore();
        return;
    }
    // A closed window's browser reports nothing more, even before the window is destroyed.
    disconnect(m_browserView, nullptr, this, nullptr);
    event->accept();
    m_flow.mainWindowUnload();
}
