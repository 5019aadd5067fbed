/*
 * Checks the logged-in main window's frame against fixed numbers: the 1024x768 outer size that is
 * both its opening and its minimum size, centring on the screen, title and status-bar texts, menu
 * captions, and how the client area is split between the browser view and the status bar. One
 * fixture is started and logged in for all slots. QtTest runs the slots in declaration order, so
 * the opening checks see the window before any slot resizes it. verifyLayout is the shared layout
 * check and runs after each resize.
 */
#include "ClientFixture.h"
#include "GuiTestMain.h"
#include "WindowSystem.h"
#include "browser/BrowserView.h"
#include "windows/main/MainWindow.h"
#include "windows/main/StatusBar.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

// The main window's frame: title, menus, status bar, layout and minimum size.
class tst_MainWindowGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void centring_data();
    void centring();
    void opensCentredAtMinimumSize();
    void titleAndStatusTexts();
    void menus();
    void layoutFillsClientArea();
    void minimumSizeSnapsBack_data();
    void minimumSizeSnapsBack();
    void restoringLaysOutAgain();

private:
    void verifyLayout();
    ClientFixture f;
};

void tst_MainWindowGui::initTestCase()
{
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
    f.start();
    QVERIFY(f.logIn());
}

void tst_MainWindowGui::cleanupTestCase()
{
    f.stop();
}

void tst_MainWindowGui::centring_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("topLeft");

    QTest::newRow("1024x768 covers the screen") << QSize(1024, 768) << QPoint(0, 0);
    // The top left is half the spare room on each axis: 1920x1080 gives (1920-1024)/2 = 448 and
    // (1080-768)/2 = 156. An 800x600 screen gives negative offsets, -112 and -84, so the window
    // overhangs each edge equally instead of being pushed onto the screen.
    QTest::newRow("larger screen") << QSize(1920, 1080) << QPoint(448, 156);
    QTest::newRow("smaller screen") << QSize(800, 600) << QPoint(-112, -84);
}

void tst_MainWindowGui::centring()
{
    QFETCH(QSize, screen);
    QFETCH(QPoint, topLeft);
    QCOMPARE(centredTopLeft(QRect(QPoint(0, 0), screen), QSize(1024, 768)), topLeft);
}

void tst_MainWindowGui::opensCentredAtMinimumSize()
{
    MainWindow* main = f.main();
    QCOMPARE(main->outerSize(), QSize(1024, 768));
    const QRect screen = main->screen()->geometry();
    QCOMPARE(main->frameGeometry().topLeft(), centredTopLeft(screen, QSize(1024, 768)));
    QCOMPARE(main->windowState(), Qt::WindowNoState);
    QVERIFY(!main->windowIcon().isNull());
}

void tst_MainWindowGui::titleAndStatusTexts()
{
    MainWindow* main = f.main();
    QCOMPARE(main->windowTitle(), u"云帆讯达客户系统 V2.8"_qs);
    StatusBar* bar = main->statusPanels();
    QCOMPARE(bar->panelText(1), u"欢迎使用云帆讯达客户系统 Ver 2.8.53"_qs);
    const QString copyright = bar->panelText(2);
    QVERIFY2(copyright.contains(QString::number(QDate::currentDate().year())),
             qPrintable(copyright));
    QVERIFY(copyright.contains(u"澜岳科技"_qs));
    QCOMPARE(bar->height(), 24); // 360 twips
    for (const char* panel : {"Panel1", "Panel2"}) {
        const auto* picture =
            bar->findChild<QWidget*>(QString::fromLatin1(panel))->findChild<QLabel*>();
        QVERIFY(!picture->pixmap().isNull());
    }
}

void tst_MainWindowGui::menus()
{
    QMenuBar* bar = f.main()->menuBar();
    QStringList captions;
    for (QAction* action : bar->actions())
        captions << action->text();
    QCOMPARE(captions, (QStringList{u"短信管理(&M)"_qs, u"客户管理(&C)"_qs, u"账户管理(&U)"_qs,
                                    u"系统(&S)"_qs}));

    QStringList system;
    for (QAction* action : f.main()->findChild<QMenu*>(u"mnSystem"_qs)->actions())
        system << (action->isSeparator() ? u"-"_qs : action->objectName() + u':' + action->text());
    QCOMPARE(system, (QStringList{u"mnSetting:系统设置(&S)"_qs, u"mnAlert:设置提醒"_qs,
                                  u"mnExit:退出"_qs, u"-"_qs, u"mnAbout:关于"_qs}));
}

void tst_MainWindowGui::verifyLayout()
{
    MainWindow* main = f.main();
    const QWidget* client = main->centralWidget();
    const QRect browser = main->browserView()->geometry();
    const StatusBar* bar = main->statusPanels();
    // The browser view takes the whole client area except the status bar's height at the bottom.
    // The bar starts on the row just after the view's last one.
    QCOMPARE(browser, QRect(0, 0, client->width(), client->height() - bar->height()));
    QCOMPARE(bar->geometry(), QRect(0, browser.bottom() + 1, client->width(), bar->height()));
    // Panel 1 gets 35% of the client width, rounded, and panel 2 gets the rest: a client width of
    // 1000 gives 350 and 650.
    QCOMPARE(bar->panelWidth(1), qRound(client->width() * 0.35));
    QCOMPARE(bar->panelWidth(1) + bar->panelWidth(2), client->width());
}

void tst_MainWindowGui::layoutFillsClientArea()
{
    verifyLayout();
    f.main()->setOuterSize({1200, 900});
    YF_TRY_COMPARE(f.main()->outerSize(), QSize(1200, 900));
    verifyLayout();
}

void tst_MainWindowGui::minimumSizeSnapsBack_data()
{
    QTest::addColumn<bool>("byWindowSystem");
    QTest::addColumn<QSize>("dragged");
    QTest::addColumn<QSize>("result");

    // No window manager runs here: a resize on the X server is one that ignores the hints.
    for (const bool byWindowSystem : {false, true}) {
        const char* by = byWindowSystem ? "window system" : "program";
        // Each dimension is raised to its minimum separately: 800x900 becomes 1024x900, and
        // 1100x600 becomes 1100x768.
        QTest::addRow("narrower, by %s", by)
            << byWindowSystem << QSize(800, 900) << QSize(1024, 900);
        QTest::addRow("lower, by %s", by) << byWindowSystem << QSize(1100, 600) << QSize(1100, 768);
        QTest::addRow("both, by %s", by) << byWindowSystem << QSize(300, 200) << QSize(1024, 768);
    }
}

void tst_MainWindowGui::minimumSizeSnapsBack()
{
    QFETCH(bool, byWindowSystem);
    QFETCH(QSize, dragged);
    QFETCH(QSize, result);
    // The window-system rows resize the window on the X server directly, as a user's drag would
    // arrive, instead of through the program's own call.
    if (byWindowSystem)
        resizeAsWindowSystem(f.main(), dragged);
    else
        f.main()->setOuterSize(dragged);
    YF_TRY_COMPARE(f.main()->outerSize(), result);
    // The size is also read back from the X server, so a snap back that only the widget sees would
    // fail here.
    YF_TRY_COMPARE(frameOnServer(f.main()).size(), result);
    verifyLayout();
}

void tst_MainWindowGui::restoringLaysOutAgain()
{
    MainWindow* main = f.main();
    // Minimized and restored first, then resized, so this checks that a window brought back from
    // the minimized state still lays out correctly on later resizes.
    main->showMinimized();
    main->showNormal();
    main->setOuterSize({1300, 850});
    YF_TRY_COMPARE(main->outerSize(), QSize(1300, 850));
    verifyLayout();
}

YF_GUI_TEST_MAIN(tst_MainWindowGui)
#include "tst_mainwindow_gui.moc"
