#pragma once

#include <QString>

// Where a download is written while it runs, and how it takes its target's place: a file the
// user had is replaced only by a complete new one, in one step. Nothing here throws: a path a
// file system cannot take is a failure with its reason.
namespace DownloadTarget {

// The most bytes (in UTF-8) a proposed name keeps: well inside the 255 bytes, or 255 UTF-16
// units, that file systems take for a name.
constexpr int NameBytes = 200;

// The name a server or page proposes, reduced to a plain file name: no folders, no leading
// dots, no control or invisible formatting characters (direction overrides included), no
// characters or names a file system refuses, shortened between characters. Never empty, and
// the same when reduced again.
QString plainFileName(const QString& proposed);

// A name beside the target, not yet taken, for the download while it runs.
QString partialPath(const QString& target);

// Puts the complete download in the target's place, replacing an older file at once. False,
// with the reason, when it could not; the partial file is then removed.
bool replaceTarget(const QString& partial, const QString& target, QString* error);

// Removes what an unfinished download left beside the target (the engine's own ".download"
// file included).
void discard(const QString& partial);

// The bytes of what an unfinished download left beside the target, whichever of its files the
// engine wrote last.
qint64 partialSize(const QString& partial);

} // namespace DownloadTarget
