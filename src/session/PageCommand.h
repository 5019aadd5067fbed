#pragma once

#include <QList>
#include <QString>

// One item of the main window's menu that opens a page of the web application.
struct PageCommand
{
    QString menu;    // object name of the main window's top-level menu holding the item
    QString item;    // object name of the item, e.g. "mnImport"
    QString caption; // with '&' before its access key
    QString suffix;  // query suffix, starting with '?'
};

// The fifteen page commands, in menu order.
const QList<PageCommand>& pageCommands();
