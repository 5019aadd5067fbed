#include "browser/BrowserView.h"

#include "browser/Browser.h"
#include "browser/BrowserContextMenu.h"
#include "browser/BrowserHost.h"
#include "browser/BrowserPage.h"
#include "browser/ErrorPanel.h"
#include "browser/FindBar.h"
#include "browser/PrintKeepAlive.h"
#include "browser/UrlPolicy.h"
#include "browser/ZoomIndicator.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QShortcut>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <array>
#include <functional>

namespace {

constexpr std::array<qreal, 17> zoomSteps = {0.25, 0.33, 0.5,  0.67, 0.75, 0.8, 0.9, 1.0, 1.1,
                                             1.25, 1.5,  1.75, 2.0,  2.5,  3.0, 4.0, 5.0};
// The engine's code for a load that was stopped, by a new navigation or a download: no error.
constexpr int AbortedLoad = -3;
// Answers to a request that wanted a user name and password the user did not give: the server's
// (its page says so itself) and a proxy's (its answer, or the engine's code for it).
constexpr int HttpUnauthorized = 401;
constexpr int HttpProxyAuthenticationRequired = 407;
constexpr int ProxyAuthRequested = -127;

// Whether an assistive technology has been at work in this process at any time: only one reads
// the pages' accessible trees. Made with the first view and kept for the process's life.
class AssistedOnce : public QAccessible::ActivationObserver
{
public:
    AssistedOnce() { QAccessible::installActivationObserver(this); }
    void accessibilityActiveChanged(bool active) override { m_once = m_once || active; }
    bool happened() const { return m_once || QAccessible::isActive(); }

private:
    bool m_once = false;
};

AssistedOnce& assistedOnce()
{
    static auto* once = new AssistedOnce;
    return *once;
}

} // namespace

BrowserView::BrowserView(Browser& browser, QWidget* parent) : BrowserView(browser, nullptr, parent)
{
}

BrowserView::BrowserView(Browser& browser, BrowserPage* page, QWidget* parent)
    : QWebEngineView(parent), m_browser(browser),
      m_page(page ? page : new BrowserPage(browser, this)), m_errorPanel(new ErrorPanel(this)),
      m_zoomIndicator(new ZoomIndicator(this)), m_findBar(new FindBar(this))
{
    (void)assistedOnce();
    m_page->setParent(this);
    setPage(m_page);
    connectPage();
    addShortcuts();
    m_retryTimer.setInterval(RetryIntervalMs);
    connect(&m_retryTimer, &QTimer::timeout, this, &BrowserView::retry);
    connect(m_errorPanel, &ErrorPanel::retryRequested, this, &BrowserView::retry);
    connect(m_errorPanel, &ErrorPanel::backRequested, this, &BrowserView::goBack);
}

BrowserView::~BrowserView()
{
    // A page whose dialog is open has that dialog's loop on the stack: it goes once the dialog
    // has returned. One the engine is still printing goes once the engine is done with it; the
    // browser keeps both meanwhile.
    if (m_page->parent() == this && m_page->isShowingDialog())
        m_page->deleteAfterDialog();
    else if (PrintKeepAlive::leaveBehind(m_page, &m_browser))
        setPage(nullptr);
}

BrowserPage* BrowserView::takePage()
{
    if (m_page->isShowingDialog() || assistedOnce().happened())
        return nullptr;
    m_findBar->dismiss();
    BrowserPage* page = m_page;
    disconnect(page, nullptr, this, nullptr);
    // Not this view's child any more, so that setting the next page does not delete it.
    page->setParent(nullptr);
    page->history()->clear();
    page->setZoomFactor(1.0);
    m_retryTimer.stop();
    m_page = new BrowserPage(m_browser, this);
    setPage(m_page);
    connectPage();
    return page;
}

void BrowserView::connectPage()
{
    // Documents report their own completion (see BrowserPage): a page that failed to load
    // reports none, so it counts neither as a login nor as a logout.
    connect(m_page, &BrowserPage::frameDocumentComplete, this,
            [this](const QString& url) { Q_EMIT DocumentComplete(url, LocationURL()); });
    connect(m_page, &QWebEnginePage::loadingChanged, this, &BrowserView::onLoadingChanged);
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                onRenderProcessTerminated(status);
            });
    connect(m_page, &BrowserPage::certificateProblem, this,
            [this](const QUrl& url, const QString& description) {
                m_errorPanel->showMessage(
                    u"网站的安全证书有问题"_qs,
                    u"%1 的证书无效，页面未打开。\n（%2）"_qs.arg(url.host(), description));
            });
    connect(m_page, &QWebEnginePage::printRequested, this, &BrowserView::onPagePrintRequested);
    connect(m_page, &BrowserPage::userGesture, this, [this] { m_pageMayPrint = true; });
}

void BrowserView::onPagePrintRequested()
{
    // A page's window.print(): the first one at once (a receipt printed as it loads), every
    // later one only after the user has pressed something on the page since, so that a page
    // printing on a timer or many times in one click gets no more than one preview.
    if (!m_pageMayPrint)
        return;
    m_pageMayPrint = false;
    m_browser.host().print(this);
}

void BrowserView::addShortcuts()
{
    const auto addShortcut = [this](const QKeySequence& keys, void (BrowserView::*action)()) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    addShortcut(QKeySequence::ZoomIn, &BrowserView::zoomIn);
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), &BrowserView::zoomIn);
    addShortcut(QKeySequence::ZoomOut, &BrowserView::zoomOut);
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), &BrowserView::resetZoom);
    auto* print = new QShortcut(QKeySequence::Print, this);
    print->setContext(Qt::WidgetWithChildrenShortcut);
    connect(print, &QShortcut::activated, this, [this] { m_browser.host().print(this); });
    const auto addPageShortcut = [this](const QKeySequence& keys,
                                        QWebEnginePage::WebAction action) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this,
                [this, action] { triggerPageAction(action); });
    };
    const auto addFindShortcut = [this](const QKeySequence& keys,
                                        const std::function<void()>& action) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, m_findBar, action);
    };
    addFindShortcut(QKeySequence::Find, [this] { m_findBar->open(); });
    addFindShortcut(QKeySequence(Qt::Key_F3), [this] { m_findBar->findNext(); });
    addFindShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { m_findBar->findPrevious(); });
    addPageShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), QWebEnginePage::Back);
    addPageShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), QWebEnginePage::Forward);
    addPageShortcut(QKeySequence(Qt::Key_F5), QWebEnginePage::Reload);
    addPageShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), QWebEnginePage::Reload);
}

void BrowserView::setTop(int top)
{
    move(x(), top);
}

void BrowserView::setLeft(int left)
{
    move(left, y());
}

void BrowserView::setWidth(int newWidth)
{
    resize(newWidth, height());
}

void BrowserView::setHeight(int newHeight)
{
    resize(width(), newHeight);
}

void BrowserView::Navigate(const QString& address)
{
    Navigate(QUrl(address));
}

void BrowserView::Navigate(const QUrl& url)
{
    // A page held by its dialog would not let the navigation start: the dialog goes first.
    m_page->dismissDialogs();
    // The engine commits an about: address without asking the page's decision: refused here.
    if (!UrlPolicy::mayShowInWindow(url, m_page->url())) {
        UrlPolicy::reportRefused(url);
        return;
    }
    m_page->load(url);
}

QString BrowserView::LocationURL() const
{
    return m_page->url().toString();
}

void BrowserView::zoomIn()
{
    const auto next = std::upper_bound(zoomSteps.begin(), zoomSteps.end(), zoomFactor() + 0.001);
    if (next != zoomSteps.end())
        setZoomFactor(*next);
    m_zoomIndicator->showLevel(zoomFactor());
}

void BrowserView::zoomOut()
{
    const auto below = std::lower_bound(zoomSteps.begin(), zoomSteps.end(), zoomFactor() - 0.001);
    if (below != zoomSteps.begin())
        setZoomFactor(*std::prev(below));
    m_zoomIndicator->showLevel(zoomFactor());
}

void BrowserView::resetZoom()
{
    setZoomFactor(1.0);
    m_zoomIndicator->showLevel(zoomFactor());
}

void BrowserView::resizeEvent(QResizeEvent* event)
{
    QWebEngineView::resizeEvent(event);
    m_errorPanel->setGeometry(rect());
}

void BrowserView::contextMenuEvent(QContextMenuEvent* event)
{
    const QWebEngineContextMenuRequest* request = lastContextMenuRequest();
    if (!request)
        return;
    // A selection of a line is what the user most likely looks for.
    const QString selected = request->selectedText().trimmed();
    auto* menu = new BrowserContextMenu(
        this, *request, [this] { m_browser.host().print(this); },
        [this, sought = selected.contains(u'\n') ? QString() : selected] {
            m_findBar->open(sought);
        });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void BrowserView::onLoadingChanged(const QWebEngineLoadingInfo& info)
{
    m_findBar->setPageLoading(info.status() == QWebEngineLoadingInfo::LoadStartedStatus);
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_retryTimer.stop();
        m_errorPanel->hide();
        m_shownUrl = info.url();
        break;
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_renderProcessGone = false;
        m_findBar->dismiss();
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus: {
        // A load that the page's dying process took with it is told of as the process's death;
        // a certificate problem has been shown already, and retrying does not mend it.
        if (info.errorCode() == AbortedLoad || m_renderProcessGone ||
            info.errorDomain() == QWebEngineLoadingInfo::CertificateErrorDomain)
            break;
        const bool httpStatus = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain;
        if (httpStatus && info.errorCode() == HttpUnauthorized) {
            m_retryTimer.stop();
            m_errorPanel->hide();
            break;
        }
        m_failedUrl = info.url();
        m_errorPanel->setBackAvailable(m_shownUrl.isValid() && m_shownUrl != m_failedUrl);
        // Nobody's fault but a missing sign-in: asked again only when the user retries.
        if (info.errorCode() ==
            (httpStatus ? HttpProxyAuthenticationRequired : ProxyAuthRequested)) {
            m_retryTimer.stop();
            m_errorPanel->showProxySignInRequired();
            break;
        }
        const bool service = m_browser.urlPolicy().isServiceAddress(m_failedUrl);
        m_errorPanel->showLoadFailure(m_failedUrl, service, info.errorCode(), httpStatus,
                                      info.errorString());
        // The service coming back is waited for; another site is the user's to retry.
        if (service)
            m_retryTimer.start();
        else
            m_retryTimer.stop();
        break;
    }
    default:
        break;
    }
}

void BrowserView::onRenderProcessTerminated(int status)
{
    if (status == QWebEnginePage::NormalTerminationStatus)
        return;
    m_renderProcessGone = true;
    m_failedUrl = m_page->url();
    m_retryTimer.stop();
    m_errorPanel->setBackAvailable(false);
    m_errorPanel->showMessage(u"页面已停止运行"_qs, u"显示此页面的进程意外退出了，请重试。"_qs);
}

void BrowserView::retry()
{
    m_renderProcessGone = false;
    m_page->load(m_failedUrl);
}

void BrowserView::goBack()
{
    m_retryTimer.stop();
    m_renderProcessGone = false;
    m_page->load(m_shownUrl);
}
