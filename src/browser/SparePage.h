#pragma once

#include "browser/BrowserPage.h"

#include <QPointer>

class Browser;

// A page with its renderer already running, made while the login window waits for the user, so
// that the main window that follows the login shows its first page without first starting a
// renderer. At most one exists. The main window takes it; whatever is not taken goes with the
// session's windows, and it never outlives the browser, whose child it is until taken.
class SparePage
{
public:
    explicit SparePage(Browser& browser);
    ~SparePage();
    SparePage(const SparePage&) = delete;
    SparePage& operator=(const SparePage&) = delete;

    // Makes the spare, unless one is waiting already.
    void prepare();
    // The spare, handed over to the caller, who becomes its owner, once it is ready; null when
    // there is none. A spare whose renderer is still starting is discarded rather than handed
    // over: a page taken then does not always complete its first navigation.
    [[nodiscard]] BrowserPage* take();
    // Destroys the spare, if one is waiting (one still starting once it has started).
    void discard();

    BrowserPage* waiting() const { return m_page; }
    // Its renderer runs and it has completed its empty document.
    bool isReady() const { return m_page && m_ready; }

private:
    Browser& m_browser;
    QPointer<BrowserPage> m_page;
    bool m_ready = false;
    QMetaObject::Connection m_readiness;
};
