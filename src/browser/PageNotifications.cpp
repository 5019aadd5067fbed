#include "browser/PageNotifications.h"

#include "browser/Browser.h"
#include "browser/BrowserPage.h"
#include "browser/ErrorLine.h"
#include "browser/UrlPolicy.h"

#include <QApplication>
#include <QWebEngineNotification>
#include <QWebEngineView>
#include <QWidget>

PageNotifications::PageNotifications(Browser& browser) : QObject(&browser), m_browser(browser)
{
}

PageNotifications::~PageNotifications()
{
    closeAll();
}

platform::DesktopNotifications& PageNotifications::desktop()
{
    if (!m_desktop) {
        m_desktop = platform::DesktopNotifications::create(m_sender);
        using Desktop = platform::DesktopNotifications;
        connect(m_desktop.get(), &Desktop::shown, this, &PageNotifications::onShownByDesktop);
        connect(m_desktop.get(), &Desktop::closed, this, &PageNotifications::onClosedByDesktop);
        connect(m_desktop.get(), &Desktop::clicked, this, &PageNotifications::onClicked);
        connect(m_desktop.get(), &Desktop::unavailable, this, &PageNotifications::onUnavailable);
    }
    return *m_desktop;
}

BrowserPage* PageNotifications::pageOfService() const
{
    // The engine hands a notification over with its origin alone, not the page or frame that
    // made it. Of the pages now showing the service, it is taken to be the one the user last
    // gave input to: a page shows a notification mostly in answer to what the user does in it, or
    // while the user works in it, and with one page of the service open (the usual case) that
    // page is the one. A page that has gone to another site is never chosen.
    BrowserPage* chosen = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (QWebEngineView* view : window->findChildren<QWebEngineView*>()) {
            auto* page = qobject_cast<BrowserPage*>(view->page());
            if (!page || page->profile() != m_browser.profile() ||
                !m_browser.urlPolicy().isServiceAddress(page->url()))
                continue;
            if (!chosen || page->lastUserGestureOrder() > chosen->lastUserGestureOrder())
                chosen = page;
        }
    }
    return chosen;
}

void PageNotifications::present(std::unique_ptr<QWebEngineNotification> notification)
{
    // Only the service's origin is granted notifications; should anything else arrive, or the
    // service have no page open any more, it is not shown.
    if (!m_browser.urlPolicy().isServiceAddress(notification->origin()))
        return;
    BrowserPage* page = pageOfService();
    if (!page)
        return;
    // One with the tag of a notification shown replaces it; those without a tag stand alone.
    for (auto shown = m_shown.cbegin(); shown != m_shown.cend() && !notification->tag().isEmpty();
         ++shown) {
        if (shown->notification->matches(notification.get())) {
            const quint64 replaced = shown.key();
            desktop().close(replaced);
            forget(replaced);
            break;
        }
    }
    QWebEngineNotification* shown = notification.release();
    shown->setParent(this);
    const quint64 key = ++m_lastKey;
    m_shown.insert(key, {shown, page});
    connect(shown, &QWebEngineNotification::closed, this, [this, key] { onClosedByPage(key); });
    desktop().show(key, shown->title(), shown->message());
}

void PageNotifications::closeAll()
{
    if (m_desktop) {
        for (auto shown = m_shown.cbegin(); shown != m_shown.cend(); ++shown)
            m_desktop->close(shown.key());
    }
    m_shown.clear();
    // Those already forgotten too, whose deletion waits for the event loop.
    qDeleteAll(findChildren<QWebEngineNotification*>(Qt::FindDirectChildrenOnly));
}

void PageNotifications::forget(quint64 key)
{
    const Shown shown = m_shown.take(key);
    // Not within its own signal: it goes once the event loop has it, or with closeAll().
    if (shown.notification)
        shown.notification->deleteLater();
}

void PageNotifications::onShownByDesktop(quint64 key)
{
    if (const auto shown = m_shown.constFind(key); shown != m_shown.cend())
        shown->notification->show();
}

void PageNotifications::onClosedByPage(quint64 key)
{
    if (!m_shown.contains(key))
        return;
    desktop().close(key);
    forget(key);
}

void PageNotifications::onClosedByDesktop(quint64 key)
{
    // Forgotten first: the page may answer at once.
    const Shown shown = m_shown.take(key);
    if (!shown.notification)
        return;
    shown.notification->close();
    shown.notification->deleteLater();
}

void PageNotifications::onClicked(quint64 key)
{
    const auto shown = m_shown.constFind(key);
    if (shown == m_shown.cend())
        return;
    // The page it came from, or, when that one has gone or left the service, the service's page
    // the user was in last.
    BrowserPage* page = shown->page;
    if (!page || !m_browser.urlPolicy().isServiceAddress(page->url()))
        page = pageOfService();
    QWebEngineNotification* notification = shown->notification;
    QWebEngineView* view = page ? QWebEngineView::forPage(page) : nullptr;
    if (QWidget* window = view ? view->window() : nullptr; window && window->isVisible()) {
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window->raise();
        window->activateWindow();
    }
    notification->click();
}

void PageNotifications::onUnavailable(const QString& reason)
{
    if (std::exchange(m_unavailableNoted, true))
        return;
    ErrorLine::write(QString(u"desktop notifications cannot be shown: "_qs + reason));
}
