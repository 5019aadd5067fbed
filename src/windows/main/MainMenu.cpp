/*
 * Fills the menu bar from two tables, topMenus in their fixed order and pageCommands in theirs.
 * Each command goes under the top menu whose name equals its menu field. The returned pairs tie
 * each action to its command, so the caller can connect them.
 */
#include "windows/main/MainMenu.h"

#include <QMenu>
#include <QMenuBar>

const QList<TopMenu>& topMenus()
{
    // Built once, on the first call.
    static const QList<TopMenu> menus = {
        {u"mnSms"_qs, u"短信管理(&M)"_qs},
        {u"mnCustomer"_qs, u"客户管理(&C)"_qs},
        {u"mnUser"_qs, u"账户管理(&U)"_qs},
        {u"mnSystem"_qs, u"系统(&S)"_qs},
    };
    return menus;
}

MainMenuActions buildMainMenu(QMenuBar* bar)
{
    MainMenuActions actions;
    QMenu* system = nullptr;
    for (const TopMenu& top : topMenus()) {
        QMenu* menu = bar->addMenu(top.caption);
        menu->setObjectName(top.name);
        if (top.name == u"mnSystem")
            system = menu;
        for (const PageCommand& command : pageCommands()) {
            // A command naming no top menu gets no action.
            if (command.menu != top.name)
                continue;
            QAction* action = menu->addAction(command.caption);
            action->setObjectName(command.item);
            actions.pages.append({action, command});
        }
    }
    // Every command's menu and the system menu are among the top-level menus (tst_mainmenu).
    Q_ASSERT(system);
    // Exit, the separator and About come after the system menu's page commands.
    actions.exit = system->addAction(u"退出"_qs);
    actions.exit->setObjectName(u"mnExit"_qs);
    system->addSeparator()->setObjectName(u"mnLine"_qs);
    actions.about = system->addAction(u"关于"_qs);
    actions.about->setObjectName(u"mnAbout"_qs);
    return actions;
}
