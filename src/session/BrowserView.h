#pragma once

#include <QWebEngineView>

class BrowserPage;
class QWebEngineProfile;

// The embedded browser of the login window and the main window. Positions and sizes are in the
// parent's pixels.
class BrowserView : public QWebEngineView
{
    Q_OBJECT

public:
    BrowserView(QWebEngineProfile* profile, QWidget* parent);

    void setTop(int top);
    void setLeft(int left);
    void setWidth(int width);
    void setHeight(int height);
    void setSilent(bool silent);

    // Starts loading the address, taken as it stands, and returns at once.
    void Navigate(const QString& address);
    // The address of the top-level page now shown; empty when there is none.
    QString LocationURL() const;

    BrowserPage* browserPage() const { return m_page; }

Q_SIGNALS:
    // Raised each time a document has finished loading, a frame's as well as the page's, with
    // that document's address.
    void DocumentComplete(const QString& url);

private:
    BrowserPage* m_page;
};
