#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <functional>
#include <optional>

// The files of the secured-database conversion, found from the database's own path.
namespace SecuredFiles {

struct Paths {
    QString Database;      // the database file, as the engine names it ("/" separators)
    QString Folder;        // its folder
    QString Prepared;      // the prepared secured file beside it, "merwast_zab.mdb"
    QString Copy;          // the working copy of the prepared file the conversion fills
    QString Ready;         // the working copy once filled and checked: whole, waiting to take the database's place
    QString ArchiveFolder; // "skarbol" under the folder
};

Paths For(const QString& databasePath);

// Folder + "skarbol/merwast_bezzab" + YYYYMMDDHHMMSS + ".mdb".
QString ArchiveName(const Paths& paths, const QDateTime& now);

// A fresh working copy of the prepared file (a stale one of an earlier run is replaced).
void MakeCopy(const Paths& paths);
// Removes the working copy, whole or not, and its journal files, if there are any.
void RemoveCopy(const Paths& paths);

// Fails unless no connection of any process holds the file: opened exclusively and closed, the
// file has its committed data in itself and no journal or shared-memory file beside it.
void CheckClosed(const QString& path);

// Puts the checked working copy in the database's place so that a whole database stands under
// the database's name at every instant: the copy is first named ready, the database is kept under
// its archive name (a hard link, or a completed copy where links cannot be made; an archive never
// replaces a file), then one atomic rename puts the ready copy over the database.
void Swap(const Paths& paths, const QString& archive);

// For a database file that is missing: the whole database that can take its place and was written
// last, among the ready copy of an interrupted conversion and the archived copies, that opens and
// passes the quick check; none when there is none.
std::optional<QFileInfo> WholeDatabaseInsteadOf(const QString& databasePath);

// Beside a whole database at start-up, removes what an interrupted conversion left that could be
// taken for newer data: its ready copy, and an archive that is the database's own file (linked
// just before the conversion stopped), which changes with every save. The automatic archiving
// then makes its copy as at every start.
void RemoveLeftovers(const QString& databasePath);

// Called before and after each file operation of the conversion with its name; tests stop the
// conversion there.
std::function<void(const QString& step)>& AtStep();

} // namespace SecuredFiles
