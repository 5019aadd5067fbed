/*
 * Shows a page made for a new window in a window of its own. adopt finds the opener's top-level
 * window, has the browser keep the pop-up and shows it. The constructor connects the page's
 * geometry, title and close requests to the window. applyRequestedSize fits the requested page
 * area to the screen, then centres the framed window over the opener and keeps it inside the
 * available area.
 */
#include "browser/PopupWindow.h"

#include "browser/AccessibleRole.h"
#include "browser/Browser.h"
#include "browser/BrowserPage.h"
#include "browser/BrowserView.h"

#include <QApplication>
#include <QScreen>
#include <QVBoxLayout>

PopupWindow* PopupWindow::adopt(Browser& browser, BrowserPage* page)
{
    // A page made for a new window is a child of the page that opened it, until its view takes it.
    QWidget* opener = BrowserView::forPage(qobject_cast<QWebEnginePage*>(page->parent()));
    auto* window = new PopupWindow(browser, page, opener ? opener->window() : nullptr);
    browser.addPopup(window);
    window->show();
    return window;
}

PopupWindow::PopupWindow(Browser& browser, BrowserPage* page, QWidget* opener)
    : QWidget(nullptr, Qt::Window), m_opener(opener), m_view(new BrowserView(browser, page, this))
{
    setObjectName(u"PopupWindow"_qs);
    setAccessibleRole(staticMetaObject, QAccessible::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(opener ? opener->windowIcon() : QApplication::windowIcon());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    applyRequestedSize(page->requestedGeometry());
    connect(page, &QWebEnginePage::geometryChangeRequested, this, &PopupWindow::applyRequestedSize);
    connect(page, &QWebEnginePage::titleChanged, this, &QWidget::setWindowTitle);
    connect(page, &QWebEnginePage::windowCloseRequested, this, &QWidget::close);
}

void PopupWindow::applyRequestedSize(const QRect& requested)
{
    // The page asks for the size of its own area; where the window goes is ours to say.
    QScreen* screen = m_opener ? m_opener->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(), DefaultSize);
    // The size of the window's decoration, so that the whole framed window fits the screen and not
    // only its page area.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize wanted = requested.size().isEmpty() ? DefaultSize : requested.size();
    // For example, a request of 1200x900 on an available area of 1280x720 with a 0x30 frame gives
    // 1200x690.
    resize(wanted.boundedTo(available.size() - frame));

    QRect placed(QPoint(), size() + frame);
    placed.moveCenter(m_opener ? m_opener->frameGeometry().center() : available.center());
    // Clamped so that the frame stays on the available area: with left 0, width 1920 and a window
    // 820 wide, the left edge stays between 0 and 1100.
    placed.moveLeft(qBound(available.left(), placed.left(),
                           available.left() + available.width() - placed.width()));
    placed.moveTop(qBound(available.top(), placed.top(),
                          available.top() + available.height() - placed.height()));
    move(placed.topLeft());
}
