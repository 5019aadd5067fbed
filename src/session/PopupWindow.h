#pragma once

#include <QWidget>

class Browser;
class BrowserPage;
class BrowserView;

// A window that a page of the service opened (window.open, target=_blank). It shares the
// session with the client's windows, but its documents do not drive the session flow. It closes
// when the page asks to (window.close()) or the user closes it.
class PopupWindow : public QWidget
{
    Q_OBJECT

public:
    // Shows the page, made for a new window, in a pop-up window of its own.
    static PopupWindow* adopt(Browser& browser, BrowserPage* page);

    BrowserView* view() const { return m_view; }

private:
    PopupWindow(Browser& browser, BrowserPage* page);

    BrowserView* m_view;
};
