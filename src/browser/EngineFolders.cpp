/*
 * Records, for the profile's storage folder and the sound library's runtime folder, which part of
 * each path is missing at construction. removeMade() later deletes only those missing levels,
 * deepest first, stopping at the first one that is not empty or cannot be removed.
 */
#include "browser/EngineFolders.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Where the sound library keeps its runtime files: PULSE_RUNTIME_PATH, else a folder of the
// user's runtime folder.
QString soundRuntimeFolder()
{
    const QString named = qEnvironmentVariable("PULSE_RUNTIME_PATH");
    if (!named.isEmpty())
        return named;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QString() : QDir(runtime).filePath(u"pulse"_qs);
}

} // namespace

EngineFolders::EngineFolders(const QString& profileStoragePath)
{
    note(profileStoragePath);
    note(soundRuntimeFolder());
}

void EngineFolders::note(const QString& folder)
{
    if (folder.isEmpty())
        return;
    QString existing = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString clean = existing;
    // Walks up from the cleaned absolute path to the nearest existing folder: for /a/b/c with only
    // /a present, it records {/a/b/c, /a}. Reaching the root without finding one records nothing.
    while (!QFileInfo(existing).exists()) {
        const QString above = QFileInfo(existing).path();
        if (above == existing)
            return;
        existing = above;
    }
    if (existing != clean)
        m_made.append({clean, existing});
}

void EngineFolders::removeMade() const
{
    for (const Made& made : m_made) {
        for (QString folder = made.folder; folder != made.existing;
             folder = QFileInfo(folder).path()) {
            // Removes only an empty folder.
            if (!QDir().rmdir(folder))
                break;
        }
    }
}
