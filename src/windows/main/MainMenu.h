#pragma once

#include "session/PageCommand.h"

#include <QList>

class QAction;
class QMenuBar;

// A top-level menu of the main window.
struct TopMenu
{
    QString name; // object name, e.g. "mnSms"
    QString caption;
};

// The top-level menus, left to right.
const QList<TopMenu>& topMenus();

struct MainMenuActions
{
    QList<std::pair<QAction*, PageCommand>> pages;
    QAction* exit = nullptr;
    QAction* about = nullptr;
};

// Fills the main window's menu bar: the page commands under their top-level menus, then exit,
// a separator and About at the end of the system menu.
MainMenuActions buildMainMenu(QMenuBar* bar);
