#include "windows/main/MainMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

// The main window's menu as built from the tables of top-level menus and page commands: no
// command may go missing, whatever the tables say. The captions and pages themselves are tested
// in the real main window (tst_mainwindow_gui, tst_pagecommands_gui).
class tst_MainMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyCommandUnderItsMenu();
    void systemMenuEndsWithExitAndAbout();
};

void tst_MainMenu::everyCommandUnderItsMenu()
{
    QStringList menuNames;
    for (const TopMenu& top : topMenus())
        menuNames << top.name;
    QVERIFY(menuNames.contains(u"mnSystem"_qs));
    for (const PageCommand& command : pageCommands())
        QVERIFY2(menuNames.contains(command.menu), qPrintable(command.item));

    QMenuBar bar;
    const MainMenuActions actions = buildMainMenu(&bar);
    QCOMPARE(actions.pages.size(), pageCommands().size());
    for (const PageCommand& command : pageCommands()) {
        const QList<QAction*> found = bar.findChildren<QAction*>(command.item);
        QCOMPARE(found.size(), 1);
        QStringList shownIn;
        for (QObject* holder : found.first()->associatedObjects()) {
            if (qobject_cast<QMenu*>(holder))
                shownIn << holder->objectName();
        }
        QCOMPARE(shownIn, QStringList{command.menu});
    }
    for (const auto& [action, command] : actions.pages)
        QCOMPARE(action->objectName(), command.item);
}

void tst_MainMenu::systemMenuEndsWithExitAndAbout()
{
    QMenuBar bar;
    const MainMenuActions actions = buildMainMenu(&bar);
    const QList<QAction*> items = bar.findChild<QMenu*>(u"mnSystem"_qs)->actions();
    QVERIFY(items.size() >= 3);
    QCOMPARE(items.at(items.size() - 3), actions.exit);
    QVERIFY(items.at(items.size() - 2)->isSeparator());
    QCOMPARE(items.last(), actions.about);
}

QTEST_MAIN(tst_MainMenu)
#include "tst_mainmenu.moc"
