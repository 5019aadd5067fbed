#include "browser/SparePage.h"

#include "browser/Browser.h"
#include "browser/BrowserPage.h"

#include <QUrl>

SparePage::SparePage(Browser& browser) : m_browser(browser)
{
}

SparePage::~SparePage()
{
    discard();
}

void SparePage::prepare()
{
    if (m_page)
        return;
    m_page = new BrowserPage(m_browser, &m_browser);
    m_ready = false;
    m_readiness = QObject::connect(m_page, &QWebEnginePage::loadFinished, m_page,
                                   [this](bool ok) { m_ready = ok; });
    // An empty document starts the renderer and binds it to no site: the first page the main
    // window navigates to is rendered in it.
    m_page->load(QUrl(u"about:blank"_qs));
}

BrowserPage* SparePage::take()
{
    if (!isReady()) {
        discard();
        return nullptr;
    }
    QObject::disconnect(m_readiness);
    BrowserPage* page = m_page;
    m_page = nullptr;
    return page;
}

void SparePage::discard()
{
    if (BrowserPage* page = m_page) {
        QObject::disconnect(m_readiness);
        m_page = nullptr;
        // A page whose renderer is still starting goes once it has: destroyed half-way, it
        // could leave the next page's navigation hanging.
        if (m_ready)
            page->deleteLater();
        else
            QObject::connect(page, &QWebEnginePage::loadFinished, page, &QObject::deleteLater);
    }
}
