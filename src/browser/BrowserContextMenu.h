#pragma once

#include <QMenu>

class QWebEngineContextMenuRequest;
class QWebEngineView;

// The browser's context menu, made for the client: editing, back, forward and reload, the
// link's address and saving a link or a picture (through the download path), finding in the page
// and printing.
// Nothing the client does not have: no page source, no tabs, no developer tools.
class BrowserContextMenu : public QMenu
{
    Q_OBJECT

public:
    // For the place the request describes, in the view. Print runs print, find opens the find bar.
    BrowserContextMenu(QWebEngineView* view, const QWebEngineContextMenuRequest& request,
                       const std::function<void()>& print, const std::function<void()>& find);
};
