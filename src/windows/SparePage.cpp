#include "windows/SparePage.h"

#include "session/Browser.h"
#include "session/BrowserPage.h"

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
    // An empty document starts the renderer and binds it to no site: the first page the main
    // window navigates to is rendered in it.
    m_page->load(QUrl(u"about:blank"_qs));
}

BrowserPage* SparePage::take()
{
    BrowserPage* page = m_page;
    m_page = nullptr;
    return page;
}

void SparePage::discard()
{
    if (BrowserPage* page = take())
        page->deleteLater();
}
