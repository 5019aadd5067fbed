#pragma once

#include <QStringList>
#include <functional>

class BrowserPage;

// The one place that asks the user for files. The dialogs start in the folder last used in this
// session (at first the user's downloads or documents folder), remember it in memory only, and
// leave no settings or history behind. They are asked for a page, over its window and modal to
// it alone, and go with its dialogs (see PageDialog). Tests put hooks in place to answer.
class FileDialog
{
public:
    using SaveHook = std::function<QString(const QString& proposedPath)>;
    using OpenHook = std::function<QStringList(bool multiple, const QStringList& nameFilters)>;

    // Empty when the user cancelled or the dialog was dismissed. Does not itself ask before
    // replacing a file. A proposed path without a folder is proposed in the folder last used.
    static QString getSaveFileName(BrowserPage* page, const QString& proposedPath);
    static QStringList getOpenFileNames(BrowserPage* page, bool multiple,
                                        const QStringList& nameFilters);

    // The folder the next dialog starts in.
    static QString startFolder();

    static void setSaveHook(SaveHook hook);
    static void setOpenHook(OpenHook hook);
};
