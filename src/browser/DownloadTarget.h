#pragma once

#include <QString>

// Where a download is written while it runs, and how it takes its target's place: a file the
// user had is replaced only by a complete new one, in one step.
namespace DownloadTarget {

// The name a server or page proposes, reduced to a plain file name: no folders, no leading
// dots, no characters or names a file system refuses. Never empty.
QString plainFileName(const QString& proposed);

// A name beside the target, not yet taken, for the download while it runs.
QString partialPath(const QString& target);

// Puts the complete download in the target's place, replacing an older file at once. False,
// with the reason, when it could not; the partial file is then removed.
bool replaceTarget(const QString& partial, const QString& target, QString* error);

// Removes what an unfinished download left beside the target (the engine's own ".download"
// file included).
void discard(const QString& partial);

} // namespace DownloadTarget
