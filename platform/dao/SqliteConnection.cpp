#include "platform/dao/SqliteConnection.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/DatabasePath.h"
#include "platform/dao/RowPack.h"
#include "platform/dao/SqliteFailure.h"
#include "platform/dao/SqliteStatement.h"
#include "platform/dao/jet/JetSql.h"

#include <QFileInfo>
#include <sqlite3.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace dao {

namespace {

int& Timeout() {
    static int ms = 2000;
    return ms;
}

// Stand-in collation until Jet's own is registered over it: case-insensitive, Polish letters included.
int CompareText(void*, int leftBytes, const void* left, int rightBytes, const void* right) {
    const QString a = QString::fromUtf8(static_cast<const char*>(left), leftBytes);
    const QString b = QString::fromUtf8(static_cast<const char*>(right), rightBytes);
    return a.compare(b, Qt::CaseInsensitive);
}

[[noreturn]] void FailOpen(sqlite3* db, int rc, const QString& path, const QString& source) {
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    const int number = JetNumberFor(code, message);
    SqliteConnection::Close(db);
    switch (number) {
    case errLockTimeout:
        Raise(errHeldExclusively, source, path);
    case errNotADatabase:
    case 3049:
        Raise(errNotADatabase, source, path);
    case 3051:
    case 3027:
        Raise(errReadOnlyFolder, source, path);
    default:
        RaiseSqliteCode(code, message, source, path);
    }
}

// Reads the file's first bytes through the descriptor SQLite opened. Any other descriptor of the
// file, once closed, would drop every lock this process holds on it, SQLite's included; then
// another process takes itself for the last user and removes the write-ahead log under this one.
bool HasDatabaseHeader(sqlite3* db) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return false;
    char header[16] = {};
    // A file shorter than the header reads short (zero-filled), which is no header either.
    file->pMethods->xRead(file, header, sizeof header, 0);
    return QByteArray(header, sizeof header) == QByteArray("SQLite format 3", 16);
}

void Run(sqlite3* db, const char* sql, const QString& path, const QString& source) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        FailOpen(db, rc, path, source);
}

} // namespace

int SqliteConnection::LockTimeout() { return Timeout(); }
void SqliteConnection::SetLockTimeout(int milliseconds) { Timeout() = milliseconds; }

void SqliteConnection::Close(sqlite3* db) {
    if (!db)
        return;
    SqliteStatement::Forget(db);
    sqlite3_close_v2(db);
}

bool SqliteConnection::OnNetworkFileSystem(const QString& path) {
    struct statfs fs {};
    if (::statfs(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x564C:       // NCP
    case 0x5346414FUL: // AFS
    case 0x73757245UL: // Coda
    case 0x01021997UL: // 9P
    case 0x00C36400UL: // Ceph
    case 0x65735546UL: // FUSE (sshfs and other remote mounts)
        return true;
    default:
        return false;
    }
}

sqlite3* SqliteConnection::Open(const QString& rawPath, bool exclusive, bool readOnly, const QString& source,
                                bool emptyIsNew) {
    QString path = rawPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    RefuseFolder(path, source);
    const QFileInfo info(path);
    if (!info.exists())
        Raise(3024, source, path);
    if (!readOnly && ::access(QFile::encodeName(info.absolutePath()).constData(), W_OK) != 0)
        Raise(errReadOnlyFolder, source, path);

    sqlite3* db = nullptr;
    // A connection serves the thread that opened it only, so SQLite need not lock it at every call.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK)
        FailOpen(db, rc, path, source);
    // SQLite would take an empty or foreign file for a new database and write its header into it.
    if ((info.size() > 0 || !emptyIsNew) && !HasDatabaseHeader(db)) {
        Close(db);
        Raise(errNotADatabase, source, path);
    }
    // SQLite opens a file it may not write for reading only, without a word; every save would fail.
    if (!readOnly && sqlite3_db_readonly(db, "main") == 1) {
        Close(db);
        Raise(errReadOnlyDatabase, source, path);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, Timeout());
    sqlite3_create_collation(db, "JETTEXT", SQLITE_UTF8, nullptr, &CompareText);
    jet::RegisterFunctions(db);
    RowPack::Register(db);

    if (exclusive)
        Run(db, "PRAGMA locking_mode = EXCLUSIVE", path, source);
    Run(db, "SELECT count(*) FROM sqlite_master", path, source);
    if (!readOnly) {
        Run(db, OnNetworkFileSystem(path) ? "PRAGMA journal_mode = DELETE" : "PRAGMA journal_mode = WAL", path, source);
        Run(db, "PRAGMA synchronous = FULL", path, source);
    }
    Run(db, "PRAGMA foreign_keys = ON", path, source);
    if (exclusive)
        Run(db, "BEGIN EXCLUSIVE; COMMIT", path, source);
    SqliteStatement::Keep(db, Timeout());
    return db;
}

} // namespace dao
