#include "session/BrowserView.h"

#include "session/BrowserPage.h"

BrowserView::BrowserView(QWebEngineProfile* profile, QWidget* parent)
    : QWebEngineView(parent), m_page(new BrowserPage(profile, this))
{
    setPage(m_page);
    connect(m_page, &BrowserPage::frameDocumentComplete, this, &BrowserView::DocumentComplete);
    // A page that failed to load is no completed document: it must count neither as a login
    // nor as a logout.
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (ok)
            Q_EMIT DocumentComplete(m_page->url().toString());
    });
}

void BrowserView::setTop(int top)
{
    move(x(), top);
}

void BrowserView::setLeft(int left)
{
    move(left, y());
}

void BrowserView::setWidth(int width)
{
    resize(width, height());
}

void BrowserView::setHeight(int height)
{
    resize(width(), height);
}

void BrowserView::setSilent(bool silent)
{
    m_page->setSilent(silent);
}

void BrowserView::Navigate(const QString& address)
{
    m_page->load(QUrl(address));
}

QString BrowserView::LocationURL() const
{
    return m_page->url().toString();
}
