#pragma once

#include "windows/ClientPlatform.h"
#include "windows/common/ImageList.h"

#include <QMainWindow>
#include <QUrl>

class BrowserPage;
class BrowserView;
class Browser;
class SessionFlow;
class StatusBar;
struct PageCommand;

// Where a window of the given outer size sits centred on the whole screen. Not limited to the
// screen: on a smaller screen the corner lies outside it.
QPoint centredTopLeft(const QRect& screen, const QSize& window);

// The main window (object name "zuvex"): the web application's pages in an embedded browser
// under a menu of page commands, with a status bar of two panels along the bottom.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Outer size in twips below which the window snaps back: 1024 x 768 pixels.
    static constexpr int MinimumWidth = 15360;
    static constexpr int MinimumHeight = 11520;

    // startUrl is the address of the first page, the session's SessionUrl. The browser shows its
    // pages in `page` when one is given (the login window's, handed over with the start page shown;
    // the window becomes its owner), else in a page of its own.
    MainWindow(Browser& browser, SessionFlow& flow, ClientPlatform platform, const QUrl& startUrl,
               BrowserPage* page = nullptr);

    // Runs once, before the window is first shown.
    void Load();

    QString StartUrl() const { return m_startUrl.toString(); }
    BrowserView* browserView() const { return m_browserView; }
    // Named apart from QMainWindow::statusBar(), which would make a bar of Qt's own.
    StatusBar* statusPanels() const { return m_statusBar; }

    // Size and position of the window frame, title bar included.
    QSize outerSize() const;
    void setOuterSize(const QSize& size);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLayout();
    // Size and position of the load sequence: the minimum outer size, centred on the screen.
    void placeAtLoad();
    // Tells the window manager the smallest outer size, so that no drag goes below it. The hint
    // is for the inner window, so it follows the frame the window manager puts around it.
    void advertiseMinimumSize();
    // The size the window manager's frame adds to the window.
    QSize frameAround() const;
    void openPage(const PageCommand& command);
    void showAbout();

    SessionFlow& m_flow;
    ClientPlatform m_platform;
    QWidget* m_client;
    BrowserView* m_browserView;
    StatusBar* m_statusBar;
    // The pictures of the status bar's two panels: an envelope, a handshake.
    ImageList m_panelPictures;
    QUrl m_startUrl;
    // The outer size the window last had in the normal state, given back when it leaves the
    // maximised state.
    QSize m_normalOuterSize;
    // The window manager's frame around the window in the normal state.
    QSize m_normalFrame;
    bool m_wasMaximised = false;
    // Until the window manager has put its frame around the window, the outer size of the load
    // sequence is known only without it; it is given again once the frame is there.
    bool m_framePending = true;
    // The last frame seen around the window (see frameAround).
    mutable QSize m_knownFrame{0, 0};
};
