#include "ClientFixture.h"
#include "GuiTestMain.h"
#include "browser/BrowserView.h"
#include "session/ServiceAddress.h"
#include "windows/login/LoginWindow.h"
#include "windows/main/MainWindow.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>

// What an assistive technology reads of the windows, through Qt's accessibility interfaces.
class tst_AccessibilityGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void webViewReadBeforeLoginStaysReadable();

private:
    ClientFixture f;
};

namespace {

// Reads what a screen reader reads first of a widget: its role, its children, their names and
// roles, and the way back up. The number of children, or -1 when one leads up elsewhere than to
// the widget or to the widget's own parent (the engine's widget inside the view hands its
// children on to the view).
int readWidget(QWidget* widget)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
    if (!interface || !interface->isValid())
        return -1;
    (void)interface->role();
    int children = 0;
    for (int i = 0; i < interface->childCount(); ++i) {
        QAccessibleInterface* child = interface->child(i);
        if (!child)
            continue;
        (void)child->role();
        (void)child->text(QAccessible::Name);
        (void)child->childCount();
        QAccessibleInterface* up = child->parent();
        if (up != interface && up != interface->parent())
            return -1;
        ++children;
    }
    return children;
}

// The view and every widget in it, as a screen reader walks them.
bool readViewAndInside(QWidget* view)
{
    if (readWidget(view) < 0)
        return false;
    for (QWidget* inside : view->findChildren<QWidget*>()) {
        if (readWidget(inside) < 0)
            return false;
    }
    return true;
}

} // namespace

void tst_AccessibilityGui::initTestCase()
{
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
}

void tst_AccessibilityGui::init()
{
    ClientFixture::service().setRememberedLogin(false);
    ClientFixture::service().expireSessions();
    f.start();
}

void tst_AccessibilityGui::cleanup()
{
    f.stop();
    QAccessible::setActive(false);
}

// The login window's page, read by a screen reader, and then the main window's: the page the
// main window shows leads back to the main window, never into the login window that is gone.
void tst_AccessibilityGui::webViewReadBeforeLoginStaysReadable()
{
    // As the toolkit's bridge does when a screen reader starts.
    QAccessible::setActive(true);
    BrowserView* loginView = f.login()->browserView();
    QVERIFY(ClientFixture::waitForDocument(loginView, loginAddress()));
    QVERIFY(readViewAndInside(loginView));
    QPointer<LoginWindow> login = f.login();
    QVERIFY(f.logIn());
    YF_TRY_VERIFY(!login);
    BrowserView* mainView = f.main()->browserView();
    QVERIFY(readViewAndInside(mainView));
    QCOMPARE(readWidget(mainView), 1);
    QVERIFY(readWidget(f.main()) > 0);
}

YF_GUI_TEST_MAIN(tst_AccessibilityGui)
#include "tst_accessibility_gui.moc"
