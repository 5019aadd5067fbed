#pragma once

#include <QPointer>
#include <QWidget>

class Browser;
class BrowserPage;
class BrowserView;

// A window that a page of the service opened (window.open, target=_blank). It shares the
// session with the client's windows, but its documents do not drive the session flow. It belongs
// to the session (the browser keeps it) and closes when the page asks to (window.close()), the
// user closes it or the session ends. It opens over the window of the page that opened it, with
// that window's icon, at the size the page asked for as far as the screen allows.
class PopupWindow : public QWidget
{
    Q_OBJECT

public:
    // Size of the page's area when the page asked for none.
    static constexpr QSize DefaultSize{800, 600};

    // Shows the page, made for a new window, in a pop-up window of its own.
    static PopupWindow* adopt(Browser& browser, BrowserPage* page);

    BrowserView* view() const { return m_view; }

private:
    PopupWindow(Browser& browser, BrowserPage* page, QWidget* opener);

    void applyRequestedSize(const QRect& requested);

    QPointer<QWidget> m_opener;
    BrowserView* m_view;
};
