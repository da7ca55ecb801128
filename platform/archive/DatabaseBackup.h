#pragma once

#include <QDateTime>
#include <QString>

namespace archive {

// Copies a SQLite database file consistently (SQLite's online backup), even while other
// connections use it. Throws vb::VbError when the source cannot be read or the copy written.
void BackupDatabase(const QString& sourcePath, const QString& targetPath);

// The archive file name for a database at a moment: "<base>_YYYYMMDD_HHMMSS.<ext>".
QString ArchiveFileName(const QString& databasePath, const QDateTime& when);

} // namespace archive
