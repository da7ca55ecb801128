#pragma once

#include <QString>
#include <QStringList>

// The separate archiver program: archives the database of an ODBC data source.
namespace archive {

// The database path the data source records in the machine-wide registry ("/" separators);
// empty when the data source or its path is missing.
QString DataSourceDatabasePath(const QString& dsn);

// Copies the data source's database into "skarbol" under the database's folder, under a dated
// name, and returns the archive's path. Throws vb::VbError when there is nothing to archive or
// the copy fails.
QString ArchiveDataSource(const QString& dsn);

struct ArchiverResult {
    int ExitCode = 0;  // 0 archived, 1 failed, 2 no data source given
    QString Message;   // what the program's window tells the user
};

// The program's entry: the arguments make up the data-source name. A failure is also written to
// the standard error.
ArchiverResult RunArchiverProgram(const QStringList& arguments);

} // namespace archive
