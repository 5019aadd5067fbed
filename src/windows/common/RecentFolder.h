#pragma once

#include <QString>

// The folder the file dialogs start in: the folder of the file chosen last in this session, and
// at first the user's downloads (or documents) folder. Kept in memory only.
class RecentFolder
{
public:
    QString folder() const;
    // A proposed file name without a folder, in folder(); a whole path as it stands.
    QString place(const QString& proposedPath) const;
    // The file the user chose; nothing for none.
    void remember(const QString& chosenFile);

private:
    QString m_last;
};
