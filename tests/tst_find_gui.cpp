/*
 * Exercises find in page through real key presses, mouse clicks and input method events on the
 * client's pages. showPage brings up the wanted window and page, openBar opens the find bar with
 * Ctrl+F, and type fills its field. The tests then wait for the bar's status text, built by count.
 * A single ClientFixture serves the whole test case, started in initTestCase and stopped in
 * cleanupTestCase, so the login state carries over from one test to the next. For that reason the
 * login-window row of countsMatches must run before any row that logs in. m_popup holds the pop-up
 * from showPage until countsMatches closes it.
 */
#include "ClientFixture.h"
#include "GuiTestMain.h"
#include "browser/BrowserContextMenu.h"
#include "browser/BrowserView.h"
#include "browser/FindBar.h"
#include "browser/PopupWindow.h"
#include "session/ServiceAddress.h"
#include "windows/login/LoginWindow.h"
#include "windows/main/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>

// Find in page, with real keys, in the login window, the main window and a pop-up, on the
// stand-in's address book (240 contacts: 重要客户 24 times, VIP 15 and vip 12 times).
class tst_FindGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Starts the service and the client once; every test after it shares that session.
    void initTestCase();
    void cleanupTestCase();
    void countsMatches_data();
    void countsMatches();
    void stepsThroughMatches_data();
    void stepsThroughMatches();
    void caseSensitivityAsksAgain();
    void escapeGivesThePageTheFocus();
    void navigationClosesAndClears_data();
    void navigationClosesAndClears();
    void contextMenuOpensOnSelection();

private:
    // Passed through the data tables as an int and cast back in countsMatches.
    enum Where
    {
        Login,
        Main,
        Popup
    };
    // The view of the window, the main window's freshly on the address book.
    BrowserView* showPage(Where where);
    // Ctrl+F, pressed as a user does on the window's page.
    static FindBar* openBar(BrowserView* view);
    // Activates the widget's window first, then sends one key click.
    static void press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    // Types into the field: Latin letters as keys, Chinese through the input method (composed
    // in pinyin, then committed), as an input method does.
    static void type(FindBar* bar, const QString& text);
    static QLineEdit* field(FindBar* bar) { return bar->findChild<QLineEdit*>(u"FindText"_qs); }
    // Builds the status text for the active match number and the total, for example count(1, 27)
    // for the first of 27 matches.
    static QString count(int active, int total);
    ClientFixture f;
    // A QPointer, so it becomes null if the pop-up is deleted while it is held.
    QPointer<QWidget> m_popup;
};

void tst_FindGui::initTestCase()
{
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
    f.start();
}

void tst_FindGui::cleanupTestCase()
{
    f.stop();
}

QString tst_FindGui::count(int active, int total)
{
    return u"第 %1 处，共 %2 处"_qs.arg(active).arg(total);
}

BrowserView* tst_FindGui::showPage(Where where)
{
    // The login window exists only before logging in, so this returns null once a main window has
    // taken its place.
    if (where == Login) {
        BrowserView* view = f.login()->browserView();
        return ClientFixture::waitForDocument(view, loginAddress()) ? view : nullptr;
    }
    // Logs in only when no main window exists yet, and otherwise reuses the open session.
    if (!f.main() && !f.logIn())
        return nullptr;
    BrowserView* view = f.main()->browserView();
    if (where == Popup) {
        // The browser test page has an element with id "open" that, when clicked, opens the pop-up
        // showing the "?ac=popup" page.
        view->Navigate(pageAddress(u"?ac=browser"));
        if (!ClientFixture::waitForDocument(view, pageAddress(u"?ac=browser")) ||
            !ClientFixture::clickElement(view, u"open"_qs))
            return nullptr;
        (void)ClientFixture::waitFor([&] {
            // Looks among top-level widgets for a visible window named PopupWindow. The result of
            // waitFor is ignored, because a null m_popup makes the cast below fail.
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() == u"PopupWindow" && window->isVisible())
                    m_popup = window;
            }
            return m_popup;
        });
        auto* popup = qobject_cast<PopupWindow*>(m_popup.data());
        return popup && ClientFixture::waitForDocument(popup->view(), pageAddress(u"?ac=popup"))
                   ? popup->view()
                   : nullptr;
    }
    // A new load each time: no match chosen before, the page at its top.
    ClientFixture::DocumentSpy spy(view);
    view->Navigate(pageAddress(u"?ac=card"));
    // The spy is created before Navigate, so a quick load cannot finish unseen. Loading the same
    // address anew resets any match chosen before.
    if (!spy.wait(pageAddress(u"?ac=card")))
        return nullptr;
    // As with clicks, the engine finds nothing in a page before it has drawn its first content.
    return ClientFixture::waitForPageAnswer(
               view, u"performance.getEntriesByName('first-contentful-paint').length > 0"
                     u" ? 'drawn' : ''"_qs) == u"drawn"
               ? view
               : nullptr;
}

void tst_FindGui::press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Shortcuts reach the active window only.
    widget->window()->activateWindow();
    // Fails the current test if the window never becomes active. Because QVERIFY returns from this
    // function, the calling test continues after that failure.
    QVERIFY(QTest::qWaitForWindowActive(widget->window()));
    QTest::keyClick(widget, key, modifiers);
}

FindBar* tst_FindGui::openBar(BrowserView* view)
{
    view->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(view->window()))
        return nullptr;
    // The shortcut is sent to the page's focus proxy, as if the user had clicked into the page.
    view->focusProxy()->setFocus();
    QTest::keyClick(view->focusProxy(), Qt::Key_F, Qt::ControlModifier);
    FindBar* bar = view->findBar();
    // Returns null unless the bar is shown and its field has the focus, so the tests can type into
    // it at once.
    return bar->isVisible() && field(bar)->hasFocus() ? bar : nullptr;
}

void tst_FindGui::type(FindBar* bar, const QString& text)
{
    QLineEdit* edit = field(bar);
    // Only the first character decides the route, and text starting with an ASCII character is
    // sent entirely as key clicks.
    if (text.front().unicode() < 0x80) {
        QTest::keyClicks(edit, text);
        return;
    }
    // A preedit event first, so the field goes through composition as it does with a real input
    // method, then a commit event with no preedit that inserts the text.
    QInputMethodEvent composing(u"zhongwen"_qs, {});
    QApplication::sendEvent(edit, &composing);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
}

void tst_FindGui::countsMatches_data()
{
    QTest::addColumn<int>("where");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("status");
    // The login window first: the others come after the login.
    QTest::newRow("login window, Chinese") << int(Login) << u"用户名"_qs << false << count(1, 1);
    QTest::newRow("Chinese") << int(Main) << u"重要客户"_qs << false << count(1, 24);
    // Case-insensitive, so both spellings count: 15 upper-case plus 12 lower-case gives 27.
    QTest::newRow("any case") << int(Main) << u"vip"_qs << false << count(1, 27);
    QTest::newRow("upper case only") << int(Main) << u"VIP"_qs << true << count(1, 15);
    QTest::newRow("lower case only") << int(Main) << u"vip"_qs << true << count(1, 12);
    QTest::newRow("nowhere") << int(Main) << u"无此联系人"_qs << false << u"未找到"_qs;
    QTest::newRow("pop-up") << int(Popup) << u"弹出窗口"_qs << false << count(1, 2);
}

void tst_FindGui::countsMatches()
{
    QFETCH(int, where);
    QFETCH(QString, text);
    QFETCH(bool, caseSensitive);
    QFETCH(QString, status);
    BrowserView* view = showPage(Where(where));
    QVERIFY(view);
    FindBar* bar = openBar(view);
    QVERIFY(bar);
    // A slim bar along the bottom of the page, not a window of its own.
    QVERIFY(!bar->isWindow());
    // A widget's bottom() is its top plus its height minus 1, so a bar flush with the view's
    // bottom edge ends at the view's height minus 1.
    QCOMPARE(bar->geometry().bottom(), view->height() - 1);
    QCOMPARE(bar->width(), view->width());
    QVERIFY(bar->height() < view->height() / 4);
    QVERIFY(field(bar)->testAttribute(Qt::WA_InputMethodEnabled));
    auto* caseBox = bar->findChild<QCheckBox*>(u"FindCaseSensitive"_qs);
    // Clicks at x = 8, near the left edge where the box's indicator is drawn, rather than at its
    // centre, which may fall on the label.
    if (caseBox->isChecked() != caseSensitive)
        QTest::mouseClick(caseBox, Qt::LeftButton, {}, QPoint(8, caseBox->height() / 2));
    QCOMPARE(caseBox->isChecked(), caseSensitive);
    type(bar, text);
    QCOMPARE(field(bar)->text(), text);
    YF_TRY_COMPARE(bar->statusText(), status);
    // Closes the bar, so that the next row opens it afresh.
    press(field(bar), Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    // Only the pop-up row sets m_popup; closing it here means that the next row finds the main
    // window active.
    if (m_popup)
        m_popup->close();
    m_popup = nullptr;
}

void tst_FindGui::stepsThroughMatches_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("fromPage");
    QTest::addColumn<QList<int>>("matches");
    const int enter = Qt::Key_Return;
    const int shift = Qt::ShiftModifier;
    // Each press moves on from the match shown: the first step from match 1 gives 2, then 3 and 4.
    QTest::newRow("Enter") << enter << 0 << false << QList<int>{2, 3, 4};
    // Going backwards from match 1 wraps around to the last, 27, and then gives 26.
    QTest::newRow("Shift+Enter") << enter << shift << false << QList<int>{27, 26};
    QTest::newRow("F3") << int(Qt::Key_F3) << 0 << false << QList<int>{2, 3};
    QTest::newRow("Shift+F3") << int(Qt::Key_F3) << shift << false << QList<int>{27, 26};
    QTest::newRow("F3 on the page") << int(Qt::Key_F3) << 0 << true << QList<int>{2, 3};
    // A single step is enough to show the wrap from the page. The data row leaves the case at
    // that.
    QTest::newRow("Shift+F3 on the page") << int(Qt::Key_F3) << shift << true << QList<int>{27};
    // A key of -1 selects the bar's buttons instead. The modifiers value then only chooses
    // FindPrevious over FindNext.
    QTest::newRow("下一个") << -1 << 0 << false << QList<int>{2, 3};
    QTest::newRow("上一个") << -1 << shift << false << QList<int>{27, 26};
}

void tst_FindGui::stepsThroughMatches()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, fromPage);
    QFETCH(QList<int>, matches);
    BrowserView* view = showPage(Main);
    QVERIFY(view);
    FindBar* bar = openBar(view);
    QVERIFY(bar);
    type(bar, u"vip"_qs);
    YF_TRY_COMPARE(bar->statusText(), count(1, 27));
    QWidget* target = fromPage ? view->focusProxy() : field(bar);
    target->setFocus();
    for (int match : matches) {
        if (key < 0) {
            const QString button = modifiers ? u"FindPrevious"_qs : u"FindNext"_qs;
            QTest::mouseClick(bar->findChild<QPushButton*>(button), Qt::LeftButton);
        } else {
            press(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
        // All steps expect the same total of 27; only the active number changes.
        YF_TRY_COMPARE(bar->statusText(), count(match, 27));
    }
}

void tst_FindGui::caseSensitivityAsksAgain()
{
    BrowserView* view = showPage(Main);
    QVERIFY(view);
    FindBar* bar = openBar(view);
    QVERIFY(bar);
    type(bar, u"VIP"_qs);
    // The box starts unchecked, so "VIP" first matches both cases.
    YF_TRY_COMPARE(bar->statusText(), count(1, 27));
    auto* caseBox = bar->findChild<QCheckBox*>(u"FindCaseSensitive"_qs);
    caseBox->setFocus();
    // A new search each time, from the match shown.
    press(caseBox, Qt::Key_Space);
    // Checking the box narrows the count to the upper-case 15. Only the total is compared, because
    // the active number depends on where the search started.
    YF_TRY_VERIFY(bar->statusText().endsWith(u"共 15 处"));
    press(caseBox, Qt::Key_Space);
    YF_TRY_VERIFY(bar->statusText().endsWith(u"共 27 处"));
}

void tst_FindGui::escapeGivesThePageTheFocus()
{
    BrowserView* view = showPage(Main);
    QVERIFY(view);
    FindBar* bar = openBar(view);
    QVERIFY(bar);
    type(bar, u"重要客户"_qs);
    YF_TRY_COMPARE(bar->statusText(), count(1, 24));
    press(field(bar), Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    QVERIFY(view->focusProxy()->hasFocus());
    // Closing clears the status, but, as checked below, not the text that was sought.
    QVERIFY(bar->statusText().isEmpty());
    // Opened again, the bar has the text sought before, selected, and searches it again.
    bar = openBar(view);
    QVERIFY(bar);
    // The reopened field selects the old text, so typing at once replaces it.
    QCOMPARE(field(bar)->selectedText(), u"重要客户"_qs);
    YF_TRY_VERIFY(bar->statusText().endsWith(u"共 24 处"));
}

void tst_FindGui::navigationClosesAndClears_data()
{
    QTest::addColumn<bool>("reloadKey");
    QTest::newRow("page command") << false;
    QTest::newRow("F5") << true;
}

void tst_FindGui::navigationClosesAndClears()
{
    QFETCH(bool, reloadKey);
    BrowserView* view = showPage(Main);
    QVERIFY(view);
    FindBar* bar = openBar(view);
    QVERIFY(bar);
    type(bar, u"VIP"_qs);
    YF_TRY_COMPARE(bar->statusText(), count(1, 27));
    ClientFixture::DocumentSpy spy(view);
    if (reloadKey) {
        // F5 is pressed while the field has the focus. The reload of the card page still happens
        // and closes the bar.
        press(field(bar), Qt::Key_F5);
        QVERIFY(spy.wait(pageAddress(u"?ac=card")));
    } else {
        view->Navigate(pageAddress(u"?ac=main"));
        QVERIFY(spy.wait(pageAddress(u"?ac=main")));
    }
    // After either way of navigating, the bar is hidden and holds neither text nor status.
    QVERIFY(!bar->isVisible());
    QVERIFY(field(bar)->text().isEmpty());
    QVERIFY(bar->statusText().isEmpty());
    // F3 on the new page has nothing to look for: it opens the bar, empty.
    press(view->focusProxy(), Qt::Key_F3);
    QVERIFY(bar->isVisible());
    QVERIFY(field(bar)->text().isEmpty());
    QVERIFY(bar->statusText().isEmpty());
    press(field(bar), Qt::Key_Escape);
}

void tst_FindGui::contextMenuOpensOnSelection()
{
    BrowserView* view = showPage(Main);
    QVERIFY(view);
    // The group of the tenth contact, selected as a user does with the mouse.
    QCOMPARE(ClientFixture::evaluate(
                 view, u"(function () { var cell = document.querySelectorAll('#contacts td')[38];"
                       u" cell.id = 'picked'; cell.style.textAlign = 'center';"
                       u" getSelection().selectAllChildren(cell); return getSelection().toString();"
                       u" })()"_qs),
             u"重要客户"_qs);
    // A right click on the selected cell opens the browser's own context menu, which offers find
    // for the selection.
    QVERIFY(ClientFixture::clickElement(view, u"picked"_qs, Qt::RightButton));
    YF_TRY_VERIFY(qobject_cast<BrowserContextMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<BrowserContextMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu->findChild<QAction*>(u"find"_qs));
    // Its access key is its own: one press triggers it.
    QTest::keyClick(menu, Qt::Key_S);
    FindBar* bar = view->findBar();
    YF_TRY_VERIFY(bar->isVisible());
    // The selection becomes the search text, and the search runs at once over all 24 matches.
    QCOMPARE(field(bar)->text(), u"重要客户"_qs);
    YF_TRY_VERIFY(bar->statusText().endsWith(u"共 24 处"));
    press(field(bar), Qt::Key_Escape);
}

YF_GUI_TEST_MAIN(tst_FindGui)
#include "tst_find_gui.moc"
