#pragma once

#include <QDateTime>
#include <QString>

namespace archive {

// Copies a SQLite database file consistently (SQLite's online backup), even while other
// connections use it; the copy gets the source file's permissions. A source locked by another
// program is waited for at most lockWaitMs (0: given up at once). Throws vb::VbError when the
// source cannot be read or the copy written.
void BackupDatabase(const QString& sourcePath, const QString& targetPath, int lockWaitMs);

// Creates the archive folder when missing, readable by owner and group only, as the database.
void MakeArchiveFolder(const QString& path);

// Removes what earlier runs that were stopped half-way left in the archive folder: unfinished
// copies ("*.part") and their journals ("*.part-journal"). A file another process still holds
// locked, or wrote to within the last minute, belongs to a run in progress and stays.
void RemoveUnfinished(const QString& archiveFolder);

// The archive file name for a database at a moment: "<base>_YYYYMMDD_HHMMSS.<ext>".
QString ArchiveFileName(const QString& databasePath, const QDateTime& when);

} // namespace archive
