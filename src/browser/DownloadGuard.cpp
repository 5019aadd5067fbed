#include "browser/DownloadGuard.h"

#include "browser/BrowserPage.h"
#include "browser/UserActivation.h"

#include <QUrl>
#include <QWebEngineView>
#include <cstdio>

DownloadGuard::DownloadGuard(QObject* parent) : QObject(parent)
{
}

bool DownloadGuard::mayAsk(BrowserPage* page)
{
    if (!page)
        return false;
    PageState& state = stateOf(page);
    if (state.asked && newInputs(page, state) == 0)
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

quint64 DownloadGuard::newInputs(BrowserPage* page, const PageState& state)
{
    QWidget* view = QWebEngineView::forPage(page);
    if (!view)
        return 0;
    // A page handed over to another view counts the inputs made there.
    const quint64 inputs = UserActivation::of(view)->count();
    return view == state.view ? inputs - state.inputs : inputs;
}

void DownloadGuard::takeQuestion(BrowserPage* page, PageState& state)
{
    QWidget* view = QWebEngineView::forPage(page);
    state.view = view;
    state.inputs = view ? UserActivation::of(view)->count() : 0;
    state.asked = true;
    state.leaving = false;
}
