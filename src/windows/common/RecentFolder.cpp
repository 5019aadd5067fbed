/*
 * Picks a starting folder for the file dialogs, resolves bare file names against it, and updates
 * it from each chosen file.
 */
#include "windows/common/RecentFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString RecentFolder::folder() const
{
    // A remembered folder that has since been removed is passed over, not returned.
    if (!m_last.isEmpty() && QFileInfo(m_last).isDir())
        return m_last;
    for (const auto location :
         {QStandardPaths::DownloadLocation, QStandardPaths::DocumentsLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

QString RecentFolder::place(const QString& proposedPath) const
{
    // For example, "report.txt" becomes folder()/report.txt, while an absolute path is returned
    // unchanged.
    return QFileInfo(proposedPath).isRelative() ? QDir(folder()).filePath(proposedPath)
                                                : proposedPath;
}

void RecentFolder::remember(const QString& chosenFile)
{
    if (!chosenFile.isEmpty())
        m_last = QFileInfo(chosenFile).absolutePath();
}
