#pragma once

#include <QList>
#include <QString>

// Folders the web engine makes although the client keeps nothing in them: the off-the-record
// profile's storage folder (and the application's data folder above it), made once a page uses
// its storage, and the sound library's runtime folder (PulseAudio's, in the user's runtime
// folder), made once a page plays a sound. What exists of them is noted before the engine can
// make them; at the end, the folders made since are removed when empty. A folder that was there
// before, or that holds anything, is left as it is.
class EngineFolders
{
public:
    explicit EngineFolders(const QString& profileStoragePath);

    // Removes the folders made since, deepest first, as long as they are empty.
    void removeMade() const;

private:
    struct Made
    {
        QString folder;
        // The nearest folder above it that existed before; never removed.
        QString existing;
    };
    void note(const QString& folder);

    QList<Made> m_made;
};
