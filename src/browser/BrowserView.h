#pragma once

#include <QTimer>
#include <QWebEngineView>

class Browser;
class BrowserPage;
class ErrorPanel;
class FindBar;
class QWebEngineLoadingInfo;
class ZoomIndicator;

// The embedded browser of the client's windows. Positions and sizes are in the parent's pixels.
// Beyond showing pages it zooms (Ctrl with +, -, 0 or the wheel; the keys show the level for a
// moment), goes back, forward and reloads (Alt+Left, Alt+Right, F5 and Ctrl+R), finds in the page
// (Ctrl+F, F3 and Shift+F3, with a bar along its bottom), offers a context menu of its own, prints
// (Ctrl+P and, within bounds, window.print()), and says so when a page cannot be reached or its
// process has died, retrying on its own every few seconds while the service is unreachable.
class BrowserView : public QWebEngineView
{
    Q_OBJECT

public:
    static constexpr int RetryIntervalMs = 3000;

    BrowserView(Browser& browser, QWidget* parent);
    // A view of a page made for a new window.
    BrowserView(Browser& browser, BrowserPage* page, QWidget* parent);
    ~BrowserView() override;

    void setTop(int top);
    void setLeft(int left);
    void setWidth(int width);
    void setHeight(int height);

    // Starts loading the address, taken as it stands, and returns at once.
    void Navigate(const QString& address);
    void Navigate(const QUrl& url);
    // The address of the top-level page now shown; empty when there is none.
    QString LocationURL() const;

    // Hands the page shown over to a new owner, renderer, document and all, with nothing to go
    // back to and at its normal size; this view goes on with a new, empty page. Null when the
    // page is held by a dialog of its own: it stays with the dialog's window. Null as well once an
    // assistive technology has been at work in the process, which may have read the page here:
    // the engine ties the page's accessible tree to the view it was first read through, for the
    // page's life, and a page moved on would lead a screen reader back into this view after it
    // is gone.
    [[nodiscard]] BrowserPage* takePage();

    Browser& browser() const { return m_browser; }
    BrowserPage* browserPage() const { return m_page; }
    ErrorPanel* errorPanel() const { return m_errorPanel; }
    ZoomIndicator* zoomIndicator() const { return m_zoomIndicator; }
    FindBar* findBar() const { return m_findBar; }
    // Whether the view tries again by itself to load a page that failed.
    bool isRetrying() const { return m_retryTimer.isActive(); }

    void zoomIn();
    void zoomOut();
    void resetZoom();

Q_SIGNALS:
    // Raised each time a document has finished loading, a frame's as well as the page's, with
    // that document's address and the address of the top-level page shown (LocationURL).
    void DocumentComplete(const QString& url, const QString& location);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void connectPage();
    void addShortcuts();
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void onRenderProcessTerminated(int status);
    void onPagePrintRequested();
    void retry();
    // Back to the last page shown, away from one that could not be loaded.
    void goBack();

    Browser& m_browser;
    BrowserPage* m_page;
    ErrorPanel* m_errorPanel;
    ZoomIndicator* m_zoomIndicator;
    FindBar* m_findBar;
    QTimer m_retryTimer;
    QUrl m_failedUrl;
    // The top-level address last loaded successfully.
    QUrl m_shownUrl;
    // Since the page's process died, until the next load starts.
    bool m_renderProcessGone = false;
    // Whether the page's next window.print() is shown (see onPagePrintRequested).
    bool m_pageMayPrint = true;
};
