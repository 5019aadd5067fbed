#include "browser/DownloadGuard.h"

#include "browser/BrowserPage.h"

#include <QUrl>
#include <cstdio>

DownloadGuard::DownloadGuard(QObject* parent) : QObject(parent)
{
}

bool DownloadGuard::mayAsk(BrowserPage* page)
{
    if (!page)
        return false;
    PageState& state = stateOf(page);
    if (state.asked && page->userGestureCount() == state.gestures)
        return false;
    takeQuestion(page, state);
    return true;
}

void DownloadGuard::reportRefused(const QUrl& url)
{
    // The address as the network has it: nothing of it can start a line of its own.
    const QByteArray address = url.toEncoded();
    std::fprintf(stderr,
                 "yunfan-client: refused download %s (no click in the page since its last "
                 "download)\n",
                 address.constData());
    std::fflush(stderr);
}

DownloadGuard::PageState& DownloadGuard::stateOf(BrowserPage* page)
{
    const auto known = m_pages.find(page);
    if (known != m_pages.end())
        return known.value();
    connect(page, &QObject::destroyed, this, [this, page] { m_pages.remove(page); });
    connect(page, &QWebEnginePage::loadStarted, this, [this, page] {
        PageState& state = m_pages[page];
        state.asked = true;
        state.leaving = true;
    });
    // A new document is shown (a fragment or a history entry of the same document starts no load).
    connect(page, &QWebEnginePage::urlChanged, this, [this, page] {
        PageState& state = m_pages[page];
        if (state.leaving) {
            takeQuestion(page, state);
            state.asked = false;
        }
    });
    return m_pages[page];
}

void DownloadGuard::takeQuestion(BrowserPage* page, PageState& state)
{
    state.gestures = page->userGestureCount();
    state.asked = true;
    state.leaving = false;
}
