#pragma once

#include <QString>

struct sqlite3;

namespace dao {

// Opening one SQLite connection the way the layer needs it: WAL, a bounded busy timeout, the
// registered Jet functions and collation. Failures at opening are told apart as Jet does:
// 3024 missing file, 3343 not a database, 3045 held exclusively by another connection,
// 3356 folder read-only (no lock or log file can be made next to the database).
class SqliteConnection {
public:
    static sqlite3* Open(const QString& path, bool exclusive, bool readOnly, const QString& source);
    static void Close(sqlite3* db);
    // How long a connection waits for another's lock before giving up with 1222 (milliseconds).
    static int LockTimeout();
    static void SetLockTimeout(int milliseconds);
};

} // namespace dao
