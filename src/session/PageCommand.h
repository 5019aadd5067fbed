#pragma once

#include <QList>
#include <QString>

// One item of the main window's menu that opens a page of the web application.
struct PageCommand
{
    QString menu;    // object name of the top-level menu holding the item
    QString item;    // object name of the item, e.g. "mnImport"
    QString caption; // with '&' before its access key
    QString suffix;  // query suffix, starting with '?'
};

struct TopMenu
{
    QString name;
    QString caption;
};

// The fifteen page commands, in menu order.
const QList<PageCommand>& PageCommands();

// The top-level menus of the main window, left to right.
const QList<TopMenu>& TopMenus();
