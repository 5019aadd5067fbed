#pragma once

#include <QStringList>
#include <functional>

class QWidget;

// The one place that asks the user for files. Tests put hooks in place to answer.
class FileDialog
{
public:
    using SaveHook = std::function<QString(const QString& proposedPath)>;
    using OpenHook = std::function<QStringList(bool multiple, const QStringList& nameFilters)>;

    // Empty when the user cancelled. Does not itself ask before replacing a file.
    static QString getSaveFileName(QWidget* parent, const QString& proposedPath);
    static QStringList getOpenFileNames(QWidget* parent, bool multiple,
                                        const QStringList& nameFilters);

    static void setSaveHook(SaveHook hook);
    static void setOpenHook(OpenHook hook);
};
