#include "windows/main/MainMenu.h"

#include <QMenu>
#include <QMenuBar>

MainMenuActions buildMainMenu(QMenuBar* bar)
{
    MainMenuActions actions;
    for (const TopMenu& top : TopMenus()) {
        QMenu* menu = bar->addMenu(top.caption);
        menu->setObjectName(top.name);
        for (const PageCommand& command : PageCommands()) {
            if (command.menu != top.name)
                continue;
            QAction* action = menu->addAction(command.caption);
            action->setObjectName(command.item);
            actions.pages.append({action, command});
        }
    }
    QMenu* system = bar->findChild<QMenu*>(u"mnSystem"_qs);
    actions.exit = system->addAction(u"退出"_qs);
    actions.exit->setObjectName(u"mnExit"_qs);
    system->addSeparator()->setObjectName(u"mnLine"_qs);
    actions.about = system->addAction(u"关于"_qs);
    actions.about->setObjectName(u"mnAbout"_qs);
    return actions;
}
