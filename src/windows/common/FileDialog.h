#pragma once

#include <QStringList>

class BrowserPage;

// The client's file dialogs on the screen (see ClientDialogs). They leave no settings or history
// behind, and are asked for a page, over its window and modal to it alone, and go with its
// dialogs (see PageDialog).
class FileDialog
{
public:
    // Empty when the user cancelled or the dialog was dismissed. Does not itself ask before
    // replacing a file.
    static QString getSaveFileName(BrowserPage* page, const QString& proposedPath);
    static QStringList getOpenFileNames(BrowserPage* page, const QString& folder, bool multiple,
                                        const QStringList& nameFilters);
};
