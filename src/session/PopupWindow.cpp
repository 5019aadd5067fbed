/*
 * Gives a page opened as a new window a top-level window of its own. adopt creates and shows it,
 * and the window then follows the page's title and closes on the page's window.close().
 */
#include "session/PopupWindow.h"

#include "session/BrowserPage.h"
#include "session/BrowserView.h"

#include <QVBoxLayout>

PopupWindow* PopupWindow::adopt(Browser& browser, BrowserPage* page)
{
    auto* window = new PopupWindow(browser, page);
    window->show();
    return window;
}

PopupWindow::PopupWindow(Browser& browser, BrowserPage* page)
    : QWidget(nullptr, Qt::Window), m_view(new BrowserView(browser, page, this))
{
    setObjectName(u"PopupWindow"_qs);
    // Deletes itself once closed, taking its view with it.
    setAttribute(Qt::WA_DeleteOnClose);
    // The page's parent is the page that opened it; that opener's window lends its icon when it is
    // shown in a view.
    if (QWidget* opener = BrowserView::forPage(qobject_cast<QWebEnginePage*>(page->parent())))
        setWindowIcon(opener->window()->windowIcon());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    resize(800, 600);
    connect(page, &QWebEnginePage::titleChanged, this, &QWidget::setWindowTitle);
    connect(page, &QWebEnginePage::windowCloseRequested, this, &QWidget::close);
}
