/*
 * Builds the context menu, parented to the view, from the engine's request: editing entries when
 * the spot is editable or text is selected, link and image entries when the request carries a
 * valid address, then back, forward and reload, then find and print. Every entry but find and
 * print triggers the matching web action on the view's page, and each entry has an object name so
 * that it can be looked up by name.
 */
#include "browser/BrowserContextMenu.h"

#include <QWebEngineContextMenuRequest>
#include <QWebEngineHistory>
#include <QWebEngineView>

BrowserContextMenu::BrowserContextMenu(QWebEngineView* view,
                                       const QWebEngineContextMenuRequest& request,
                                       const std::function<void()>& print,
                                       const std::function<void()>& find)
    : QMenu(view)
{
    setObjectName(u"BrowserContextMenu"_qs);
    QWebEnginePage* page = view->page();
    // Adds one entry that triggers webAction on the page; the page is the connection's context, so
    // the connection is dropped when the page goes before the menu is used.
    const auto add = [this, page](const QString& name, const QString& text,
                                  QWebEnginePage::WebAction webAction, bool enabled) {
        QAction* action = addAction(text);
        action->setObjectName(name);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, page,
                [page, webAction] { page->triggerAction(webAction); });
    };

    // The editing entries show for an editable spot or selected text alike, each greyed out where
    // the engine's edit flags say the operation cannot be done there, such as paste into selected
    // text that is not editable.
    const auto flags = request.editFlags();
    if (request.isContentEditable() || !request.selectedText().isEmpty()) {
        add(u"cut"_qs, u"剪切(&T)"_qs, QWebEnginePage::Cut,
            flags.testFlag(QWebEngineContextMenuRequest::CanCut));
        add(u"copy"_qs, u"复制(&C)"_qs, QWebEnginePage::Copy,
            flags.testFlag(QWebEngineContextMenuRequest::CanCopy));
        add(u"paste"_qs, u"粘贴(&P)"_qs, QWebEnginePage::Paste,
            flags.testFlag(QWebEngineContextMenuRequest::CanPaste));
        add(u"selectAll"_qs, u"全选(&A)"_qs, QWebEnginePage::SelectAll,
            flags.testFlag(QWebEngineContextMenuRequest::CanSelectAll));
        addSeparator();
    }
    if (request.linkUrl().isValid()) {
        add(u"copyLink"_qs, u"复制链接地址(&E)"_qs, QWebEnginePage::CopyLinkToClipboard, true);
        add(u"saveLink"_qs, u"链接另存为(&K)..."_qs, QWebEnginePage::DownloadLinkToDisk, true);
        addSeparator();
    }
    if (request.mediaType() == QWebEngineContextMenuRequest::MediaTypeImage &&
        request.mediaUrl().isValid()) {
        add(u"copyImage"_qs, u"复制图片(&Y)"_qs, QWebEnginePage::CopyImageToClipboard, true);
        add(u"saveImage"_qs, u"图片另存为(&V)..."_qs, QWebEnginePage::DownloadImageToDisk, true);
        addSeparator();
    }
    // Back and forward are enabled from the page's history at the moment the menu is built, not
    // when the entry is chosen.
    add(u"back"_qs, u"后退(&B)"_qs, QWebEnginePage::Back, page->history()->canGoBack());
    add(u"forward"_qs, u"前进(&F)"_qs, QWebEnginePage::Forward, page->history()->canGoForward());
    add(u"reload"_qs, u"重新加载(&R)"_qs, QWebEnginePage::Reload, true);
    addSeparator();
    QAction* findAction = addAction(u"查找(&S)..."_qs);
    findAction->setObjectName(u"find"_qs);
    // Find and print run the callbacks passed in rather than a web action, with the menu as the
    // connection's context.
    connect(findAction, &QAction::triggered, this, find);
    QAction* printAction = addAction(u"打印(&I)..."_qs);
    printAction->setObjectName(u"print"_qs);
    connect(printAction, &QAction::triggered, this, print);
}
