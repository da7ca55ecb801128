#pragma once

#include <QString>

struct sqlite3;

namespace dao {

// Opening one SQLite connection the way the layer needs it: a bounded busy timeout, the registered
// Jet functions and collation, WAL on a local file system and the rollback journal on a network one
// (WAL's shared memory works on one host only). Failures at opening are told apart as Jet does:
// 3024 missing file, 3343 not a database (an empty file too, left as it is), 3045 held exclusively
// by another connection, 3356 folder read-only (no lock or log file can be made next to the database),
// 3027 a file to be written that this process may only read.
// Nothing is written to a file before it has been read as a database, and the file is read only
// through SQLite's own descriptor: the locks of the process's other connections stay.
class SqliteConnection {
public:
    // emptyIsNew: an empty file is a database being created (CreateDatabase), not a foreign file.
    static sqlite3* Open(const QString& path, bool exclusive, bool readOnly, const QString& source, bool emptyIsNew = false);
    // True when path lies on a network file system (NFS, SMB/CIFS and the like).
    static bool OnNetworkFileSystem(const QString& path);
    static void Close(sqlite3* db);
    // How long a connection waits for another's lock before giving up with 1222 (milliseconds).
    static int LockTimeout();
    static void SetLockTimeout(int milliseconds);
};

} // namespace dao
