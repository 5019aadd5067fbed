#pragma once

#include "session/BrowserPage.h"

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
    // The spare, handed over to the caller, who becomes its owner; null when there is none.
    [[nodiscard]] BrowserPage* take();
    // Destroys the spare, if one is waiting.
    void discard();

    BrowserPage* waiting() const { return m_page; }

private:
    Browser& m_browser;
    QPointer<BrowserPage> m_page;
};
