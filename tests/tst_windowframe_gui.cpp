#include "ClientFixture.h"
#include "GuiTestMain.h"
#include "WindowSystem.h"
#include "windows/main/MainWindow.h"

#include <QScreen>

namespace {

QString rectText(const QRect& r)
{
    return u"%1,%2 %3x%4"_qs.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

// The main window under a real window manager: the user's drags of its border and the
// maximise button.
class tst_WindowFrameGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { (void)WindowManager::releaseMouse(); }
    void initTestCase();
    void cleanupTestCase();
    void dragHoldsMinimum_data();
    void dragHoldsMinimum();
    void frameReadAsNoneChangesNothing();
    void leavingMaximisedRestoresUsersSize();

private:
    ClientFixture f;
    WindowManager m_windowManager;
};

void tst_WindowFrameGui::initTestCase()
{
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
    QVERIFY2(m_windowManager.start(), "openbox did not start");
    f.start();
    QVERIFY(f.logIn());
    // The window manager's frame is in place.
    YF_TRY_VERIFY(f.main()->frameGeometry().size() != f.main()->geometry().size());
    YF_TRY_COMPARE(f.main()->outerSize(), QSize(1024, 768));
    // On the X server too, frame and all: Qt's size of the window holds before the frame is there.
    YF_TRY_COMPARE(frameOnServer(f.main()).size(), QSize(1024, 768));
    // Centred, title bar and borders included.
    QCOMPARE(f.main()->frameGeometry().topLeft(),
             centredTopLeft(f.main()->screen()->geometry(), QSize(1024, 768)));
}

void tst_WindowFrameGui::cleanupTestCase()
{
    f.stop();
}

void tst_WindowFrameGui::dragHoldsMinimum_data()
{
    QTest::addColumn<QSize>("start");
    QTest::addColumn<QPoint>("drag");
    QTest::addColumn<QSize>("result");

    QTest::newRow("larger") << QSize(1024, 768) << QPoint(120, 90) << QSize(1144, 858);
    QTest::newRow("narrower") << QSize(1150, 850) << QPoint(-400, 20) << QSize(1024, 870);
    QTest::newRow("lower") << QSize(1150, 850) << QPoint(30, -300) << QSize(1180, 768);
    QTest::newRow("both, far inside") << QSize(1100, 800) << QPoint(-800, -600) << QSize(1024, 768);
}

void tst_WindowFrameGui::dragHoldsMinimum()
{
    QFETCH(QSize, start);
    QFETCH(QPoint, drag);
    QFETCH(QSize, result);
    MainWindow* main = f.main();
    // Room on the screen to the right and below: the window manager keeps the frame inside.
    main->move(20, 20);
    main->setOuterSize(start);
    // The window's frame as Qt has it, against the X server's, when they part.
    const QRect wanted(QPoint(20, 20), start);
    QVERIFY2(ClientFixture::waitFor([&] { return frameOnServer(main) == wanted; }),
             qPrintable(u"server %1, Qt %2, inner %3"_qs.arg(rectText(frameOnServer(main)),
                                                             rectText(main->frameGeometry()),
                                                             rectText(main->geometry()))));

    // The frame's bottom-right corner, a pixel inside.
    const QPoint corner = frameOnServer(main).bottomRight() - QPoint(1, 1);
    QVERIFY(WindowManager::pressMouse(corner));
    // The first move starts the window manager's drag, the next one resizes; the window manager
    // has taken the drag once the frame follows the mouse.
    QVERIFY(WindowManager::moveMouse(corner + QPoint(10, 10)));
    QVERIFY(WindowManager::moveMouse(corner + QPoint(20, 20)));
    YF_TRY_COMPARE(frameOnServer(main).size(), start + QSize(20, 20));
    QVERIFY(WindowManager::moveMouse(corner + drag));
    // Held at the minimum while the button is still down, not only once it is released.
    YF_TRY_COMPARE(frameOnServer(main).size(), result);
    QVERIFY(WindowManager::releaseMouse());
    YF_TRY_COMPARE(main->outerSize(), result);
    QCOMPARE(frameOnServer(main).size(), result);
}

// For a moment Qt can read the window's frame as none (it takes what the window manager last said,
// and a window manager says so while its frame changes): the window keeps its size and its
// minimum. Reckoned with no frame, the minimum outer size became the inner window's, and the
// window grew by its frame.
void tst_WindowFrameGui::frameReadAsNoneChangesNothing()
{
    MainWindow* main = f.main();
    main->move(20, 20);
    main->setOuterSize({1024, 768});
    YF_TRY_COMPARE(frameOnServer(main), QRect(20, 20, 1024, 768));
    const QSize inner = main->geometry().size();
    const QMargins frame = announcedFrame(main);
    QVERIFY(!frame.isNull());

    announceFrame(main, {});
    QPoint before = frameOnServer(main).topLeft();
    main->move(40, 20);
    YF_TRY_VERIFY(frameOnServer(main).topLeft() != before);
    YF_TRY_VERIFY(main->frameGeometry().size() == main->geometry().size());
    // Moved once more: once the X server has the window there, whatever the window asked for
    // while its frame read as none has been carried out.
    before = frameOnServer(main).topLeft();
    main->move(60, 20);
    YF_TRY_VERIFY(frameOnServer(main).topLeft() != before);
    QCOMPARE(main->geometry().size(), inner);
    QCOMPARE(frameOnServer(main).size(), QSize(1024, 768));

    // The frame said again, read at the next move; a move after that places the frame itself.
    announceFrame(main, frame);
    main->move(40, 20);
    YF_TRY_VERIFY(main->frameGeometry().size() != main->geometry().size());
    main->move(20, 20);
    YF_TRY_COMPARE(frameOnServer(main), QRect(20, 20, 1024, 768));
    QCOMPARE(main->geometry().size(), inner);
}

void tst_WindowFrameGui::leavingMaximisedRestoresUsersSize()
{
    MainWindow* main = f.main();
    main->setOuterSize({1111, 822});
    YF_TRY_COMPARE(frameOnServer(main).size(), QSize(1111, 822));
    WindowManager::setMaximised(main, true);
    YF_TRY_VERIFY(main->isMaximized());
    YF_TRY_VERIFY(main->outerSize().width() > 1111);
    WindowManager::setMaximised(main, false);
    YF_TRY_VERIFY(!main->isMaximized());
    YF_TRY_COMPARE(frameOnServer(main).size(), QSize(1111, 822));
    YF_TRY_COMPARE(main->outerSize(), QSize(1111, 822));
}

YF_GUI_TEST_MAIN(tst_WindowFrameGui)
#include "tst_windowframe_gui.moc"
