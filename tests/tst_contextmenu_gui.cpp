/*
 * Drives the browser's own context menu with real right clicks on pages from the local service. It
 * checks which entries each target offers, and that each entry's action takes effect. The service
 * starts and the user logs in once for the whole case. init moves the view to the browser page
 * again and adds a text field to it. cleanup closes any leftover menu and download window and
 * clears the dialog hooks. openMenu right-clicks an element and keeps the pop-up it finds, and
 * trigger closes that menu before firing the named entry.
 */
#include "ClientFixture.h"
#include "GuiTestMain.h"
#include "browser/BrowserContextMenu.h"
#include "browser/BrowserView.h"
#include "session/ServiceAddress.h"
#include "windows/main/MainWindow.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QPrinter>

// The browser's own context menu, opened by a real right click on the page.
class tst_ContextMenuGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void offersOnlyWhatTheClientHas_data();
    void offersOnlyWhatTheClientHas();
    void copiesLinkAddress();
    void savesLinkThroughDownload();
    void editsField();
    void goesBackAndForward();
    void prints();

private:
    BrowserView* view() const { return f.main()->browserView(); }
    QString evaluate(const QString& script);
    // Right-clicks the middle of the element (the page when id is empty) and returns the menu.
    BrowserContextMenu* openMenu(const QString& id);
    static void trigger(BrowserContextMenu* menu, const QString& name);
    ClientFixture f;
    // Guarded pointer to the last menu opened: it turns null when the menu is destroyed, so
    // cleanup can test it safely.
    QPointer<BrowserContextMenu> m_menu;
};

void tst_ContextMenuGui::initTestCase()
{
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
    f.start();
    QVERIFY(f.logIn());
}

void tst_ContextMenuGui::init()
{
    // By way of another page: a view already at the address would count as arrived at once.
    view()->Navigate(pageAddress(u"?ac=main"));
    QVERIFY(ClientFixture::waitForDocument(view(), pageAddress(u"?ac=main")));
    view()->Navigate(pageAddress(u"?ac=browser"));
    QVERIFY(ClientFixture::waitForDocument(view(), pageAddress(u"?ac=browser")));
    // A text field to edit.
    QCOMPARE(evaluate(u"(function () { var f = document.createElement('input');"
                      u" f.id = 'field'; f.value = '短信内容'; document.body.prepend(f);"
                      u" return 'ok'; })()"_qs),
             u"ok"_qs);
}

void tst_ContextMenuGui::cleanup()
{
    // Null when no menu was opened, or when the menu has already gone away by itself.
    if (m_menu)
        m_menu->close();
    // Closes any top-level window named DownloadWindow so that none carries over into the next
    // test.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == u"DownloadWindow")
            window->close();
    }
    // The tests' hooks capture their locals by reference, so they are dropped here before those
    // locals go out of scope.
    f.dialogs.save = {};
    f.dialogs.print = {};
}

void tst_ContextMenuGui::cleanupTestCase()
{
    f.stop();
}

QString tst_ContextMenuGui::evaluate(const QString& script)
{
    return ClientFixture::evaluate(view(), script);
}

BrowserContextMenu* tst_ContextMenuGui::openMenu(const QString& id)
{
    // Empty: the page's own background, at a stretch of whatever page is shown with nothing on it.
    if (id.isEmpty() &&
        evaluate(u"(function () { if (document.getElementById('blank')) return 'ok';"
                 u" var b = document.createElement('div'); b.id = 'blank';"
                 u" b.style.cssText = 'position:fixed;left:560px;top:460px;width:80px;height:80px';"
                 u" document.body.appendChild(b); return 'ok'; })()"_qs) != u"ok")
        return nullptr;
    // With an empty id the target is the fixed 80×80 div at left 560 and top 460, which stands for
    // the bare page.
    if (!ClientFixture::clickElement(view(), id.isEmpty() ? u"blank"_qs : id, Qt::RightButton))
        return nullptr;
    (void)ClientFixture::waitFor(
        [&] { return qobject_cast<BrowserContextMenu*>(QApplication::activePopupWidget()); });
    // The wait's result is ignored: the active pop-up is read again, and a null result makes the
    // caller's QVERIFY(menu) fail.
    m_menu = qobject_cast<BrowserContextMenu*>(QApplication::activePopupWidget());
    return m_menu;
}

void tst_ContextMenuGui::trigger(BrowserContextMenu* menu, const QString& name)
{
    // Entries are found by object name, the same names that offersOnlyWhatTheClientHas compares.
    auto* action = menu->findChild<QAction*>(name);
    // A failed QVERIFY2 here only returns from trigger, and the calling test goes on with its next
    // step.
    QVERIFY2(action, qPrintable(name));
    QVERIFY2(action->isEnabled(), qPrintable(name));
    // The menu is closed first, as picking an entry would close it, so the action runs with no
    // pop-up active.
    menu->close();
    action->trigger();
}

void tst_ContextMenuGui::offersOnlyWhatTheClientHas_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("actions");
    const QStringList always{u"back"_qs, u"forward"_qs, u"reload"_qs, u"find"_qs, u"print"_qs};
    QTest::newRow("page") << QString() << always;
    // The order matters because QCOMPARE checks the list in order: the target's own entries come
    // first, then the common ones.
    QTest::newRow("link") << u"popup"_qs << QStringList{u"copyLink"_qs, u"saveLink"_qs} + always;
    QTest::newRow("text field") << u"field"_qs
                                << QStringList{u"cut"_qs, u"copy"_qs, u"paste"_qs,
                                               u"selectAll"_qs} +
                                       always;
}

void tst_ContextMenuGui::offersOnlyWhatTheClientHas()
{
    QFETCH(QString, id);
    QFETCH(QStringList, actions);
    BrowserContextMenu* menu = openMenu(id);
    QVERIFY(menu);
    QStringList shown;
    QStringList keys;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // Separators have no name, so only real entries are collected.
        shown << action->objectName();
        // Every entry has an access key, and no two the same.
        const qsizetype amp = action->text().indexOf(u'&');
        // The '&' must have a character after it. For example, "&Back" gives amp 0 and the key
        // "B".
        QVERIFY2(amp >= 0 && amp + 1 < action->text().size(), qPrintable(action->text()));
        // The key is uppercased, so "&b" and "&B" count as the same access key.
        const QString key = action->text().mid(amp + 1, 1).toUpper();
        QVERIFY2(!keys.contains(key), qPrintable(action->text()));
        keys << key;
    }
    QCOMPARE(shown, actions);
}

void tst_ContextMenuGui::copiesLinkAddress()
{
    // Clearing the clipboard first keeps old text from passing the comparison.
    QGuiApplication::clipboard()->clear();
    BrowserContextMenu* menu = openMenu(u"popup"_qs);
    QVERIFY(menu);
    trigger(menu, u"copyLink"_qs);
    YF_TRY_COMPARE(QGuiApplication::clipboard()->text(), pageAddress(u"?ac=import"));
}

void tst_ContextMenuGui::savesLinkThroughDownload()
{
    QString proposed;
    f.dialogs.save = [&](const QString& path) {
        proposed = path;
        return QString();
    };
    BrowserContextMenu* menu = openMenu(u"export"_qs);
    QVERIFY(menu);
    trigger(menu, u"saveLink"_qs);
    // Only the file name is compared; the folder the path proposes is not checked.
    YF_TRY_COMPARE(QFileInfo(proposed).fileName(), u"客户资料.csv"_qs);
}

void tst_ContextMenuGui::editsField()
{
    QGuiApplication::clipboard()->clear();
    BrowserContextMenu* menu = openMenu(u"field"_qs);
    QVERIFY(menu);
    trigger(menu, u"selectAll"_qs);
    YF_TRY_COMPARE(
        evaluate(u"(function () { var f = document.getElementById('field');"
                 u" return f.value.substring(f.selectionStart, f.selectionEnd); })()"_qs),
        u"短信内容"_qs);
    // The menu is opened afresh for each step because trigger closed the last one.
    menu = openMenu(u"field"_qs);
    QVERIFY(menu);
    trigger(menu, u"cut"_qs);
    YF_TRY_COMPARE(QGuiApplication::clipboard()->text(), u"短信内容"_qs);
    // A cut must also empty the field, not just copy its text.
    YF_TRY_COMPARE(evaluate(u"document.getElementById('field').value"_qs), QString());
    menu = openMenu(u"field"_qs);
    QVERIFY(menu);
    trigger(menu, u"paste"_qs);
    YF_TRY_COMPARE(evaluate(u"document.getElementById('field').value"_qs), u"短信内容"_qs);
}

void tst_ContextMenuGui::goesBackAndForward()
{
    // The history is now browser, then send, so back should return to the browser page.
    view()->Navigate(pageAddress(u"?ac=send"));
    QVERIFY(ClientFixture::waitForDocument(view(), pageAddress(u"?ac=send")));
    // An empty id right-clicks the bare page, which offers back and forward.
    BrowserContextMenu* menu = openMenu({});
    QVERIFY(menu);
    trigger(menu, u"back"_qs);
    QVERIFY(ClientFixture::waitForDocument(view(), pageAddress(u"?ac=browser")));
    menu = openMenu({});
    QVERIFY(menu);
    trigger(menu, u"forward"_qs);
    QVERIFY(ClientFixture::waitForDocument(view(), pageAddress(u"?ac=send")));
}

void tst_ContextMenuGui::prints()
{
    bool asked = false;
    // The hook records that printing asked for the dialog, and no dialog is shown.
    f.dialogs.print = [&](QPrinter&) {
        asked = true;
        return false;
    };
    BrowserContextMenu* menu = openMenu({});
    QVERIFY(menu);
    trigger(menu, u"print"_qs);
    YF_TRY_VERIFY(asked);
}

YF_GUI_TEST_MAIN(tst_ContextMenuGui)
#include "tst_contextmenu_gui.moc"
