#pragma once

#include <QDateTime>
#include <QString>

// The files of the secured-database conversion, found from the database's own path.
namespace SecuredFiles {

struct Paths {
    QString Database;      // the database file, as the engine names it ("/" separators)
    QString Folder;        // its folder
    QString Prepared;      // the prepared secured file beside it, "merwast_zab.mdb"
    QString Copy;          // the working copy of the prepared file the conversion fills
    QString ArchiveFolder; // "skarbol" under the folder
};

Paths For(const QString& databasePath);

// Folder + "skarbol/merwast_bezzab" + YYYYMMDDHHMMSS + ".mdb".
QString ArchiveName(const Paths& paths, const QDateTime& now);

// A fresh working copy of the prepared file (a stale one of an earlier run is replaced).
void MakeCopy(const Paths& paths);
// Removes the working copy and its journal files, if there are any.
void RemoveCopy(const Paths& paths);

// Fails unless no connection of any process holds the file: opened exclusively and closed, the
// file has its committed data in itself and no journal or shared-memory file beside it.
void CheckClosed(const QString& path);

// Moves the database to its archive name and the working copy to the database's name, each an
// atomic rename; the archive never replaces a file. When the second rename fails, the database
// goes back to its place before the failure goes on.
void Swap(const Paths& paths, const QString& archive);

} // namespace SecuredFiles
