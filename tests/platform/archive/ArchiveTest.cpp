/*
 * Tests QZVArch::Application, which copies a SQLite database file into an archive folder. The
 * caller sets ArchiveDir and DBName, and Start either leaves one copy named merwast_ plus a
 * timestamp plus .mdb, or throws VbError. The cases cover a missing database, a locked one, a path
 * naming a folder, file permissions and leftover partial copies. Create goes through a replaceable
 * factory. The database is built with raw sqlite calls, and RawInt reads the copy back.
 */
#include "platform/archive/QZVArchApplication.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include "support/RawSqlite.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Fails the test on any sqlite error and names the statement that caused it.
void Exec(sqlite3* db, const char* sql) { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

// A connection to a new database merwast.mdb in the folder, the statements run on it; the caller closes it.
sqlite3* NewDatabase(const QTemporaryDir& dir, const char* sql) {
    sqlite3* db = nullptr;
    // The file keeps the .mdb name the server looks for, but it is a SQLite database.
    sqlite3_open(dir.filePath(QStringLiteral("merwast.mdb")).toUtf8().constData(), &db);
    Exec(db, sql);
    return db;
}

} // namespace

TEST(ArchiveServer, CopiesCommittedRowsWhileAnotherConnectionWrites) {
    QTemporaryDir dir;
    const QString dbPath = dir.filePath(QStringLiteral("merwast.mdb"));
    // WAL journal mode lets the server read committed data while this connection holds a write
    // transaction.
    sqlite3* db = NewDatabase(dir, "PRAGMA journal_mode=WAL; CREATE TABLE t(x); INSERT INTO t VALUES(1),(2);");
    // BEGIN IMMEDIATE takes the write lock, and row 3 stays uncommitted until after the server has
    // finished.
    Exec(db, "BEGIN IMMEDIATE; INSERT INTO t VALUES(3);"); // uncommitted: not in the copy

    auto server = QZVArch::Application::Create();
    ASSERT_TRUE(server);
    // The archive folder is given with backslashes and a trailing one; the copy still has to land
    // in dir/skarbol.
    server->ArchiveDir = QDir::toNativeSeparators(dir.path()).replace(QLatin1Char('/'), QLatin1Char('\\')) + QStringLiteral("\\skarbol\\");
    server->FilesDir = dir.path();
    server->DBName = dbPath;
    server->strPassword = QStringLiteral("x");
    server->Start();
    server->Quit();
    Exec(db, "COMMIT;");
    sqlite3_close(db);

    const QStringList copies = QDir(dir.filePath(QStringLiteral("skarbol"))).entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies[0].startsWith(QStringLiteral("merwast_")) && copies[0].endsWith(QStringLiteral(".mdb")));
    // Only the two committed rows are in the copy.
    EXPECT_EQ(RawInt(dir.filePath(QStringLiteral("skarbol/")) + copies[0], "SELECT count(*) FROM t"), 2);
}

TEST(ArchiveServer, MissingDatabaseFailsAndLeavesNoFile) {
    QTemporaryDir dir;
    QZVArch::Application server;
    server.ArchiveDir = dir.filePath(QStringLiteral("skarbol"));
    server.DBName = dir.filePath(QStringLiteral("brak.mdb"));
    EXPECT_THROW(server.Start(), vb::VbError);
    // Nothing is written after a failed start; entryList of a folder that was never made is empty
    // as well.
    EXPECT_TRUE(QDir(server.ArchiveDir).entryList(QDir::Files).isEmpty());
}

TEST(ArchiveServer, FactoryCanReportMissingServer) {
    // A factory that returns null makes Create report no server; an empty factory brings back the
    // default one.
    QZVArch::Application::SetFactory([] { return std::unique_ptr<QZVArch::Application>(); });
    EXPECT_FALSE(QZVArch::Application::Create());
    QZVArch::Application::SetFactory({});
    EXPECT_TRUE(QZVArch::Application::Create());
}

TEST(ArchiveServer, DatabaseHeldByAnotherProgramIsGivenUpAtOnce) {
    QTemporaryDir dir;
    const QString dbPath = dir.filePath(QStringLiteral("merwast.mdb"));
    // In EXCLUSIVE locking mode the connection keeps its lock after COMMIT until it closes, so the
    // server finds the database locked.
    sqlite3* db = NewDatabase(dir, "CREATE TABLE t(x); PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;");

    QZVArch::Application server;
    server.ArchiveDir = dir.filePath(QStringLiteral("skarbol"));
    server.DBName = dbPath;
    try {
        server.Start();
        ADD_FAILURE() << "no failure";
    } catch (const vb::VbError& e) {
        // The busy message names the database path.
        EXPECT_EQ(e.Description(), QStringLiteral("Baza danych jest zajęta przez inny program: ") + dbPath);
    }
    sqlite3_close(db);
    EXPECT_TRUE(QDir(server.ArchiveDir).entryList(QDir::Files).isEmpty());
}

TEST(ArchiveServer, CopyAndFolderAreNoWiderThanTheDatabase) {
    QTemporaryDir dir;
    const QString dbPath = dir.filePath(QStringLiteral("merwast.mdb"));
    sqlite3_close(NewDatabase(dir, "CREATE TABLE t(x); INSERT INTO t VALUES(1);"));
    // Read and write for owner and group, nothing for others; the copy must carry exactly these
    // bits.
    const QFileDevice::Permissions ownerAndGroup = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                   QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    ASSERT_TRUE(QFile::setPermissions(dbPath, ownerAndGroup));

    QZVArch::Application server;
    server.ArchiveDir = dir.filePath(QStringLiteral("skarbol"));
    server.DBName = dbPath;
    server.Start();
    const QStringList copies = QDir(server.ArchiveDir).entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(QFile(QDir(server.ArchiveDir).filePath(copies[0])).permissions(), ownerAndGroup);
    // The archive folder must give others no read, write or execute access.
    EXPECT_EQ(QFile(server.ArchiveDir).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther |
                                                         QFileDevice::ExeOther),
              QFileDevice::Permissions());
    EXPECT_EQ(RawInt(QDir(server.ArchiveDir).filePath(copies[0]), "SELECT count(*) FROM t"), 1);
}

// Copies of earlier runs that were stopped half-way go; one written a moment ago may belong to a
// run in progress and stays, and so do the finished archives.
TEST(ArchiveServer, UnfinishedCopiesOfEarlierRunsAreRemovedAtTheStart) {
    QTemporaryDir dir;
    sqlite3_close(NewDatabase(dir, "CREATE TABLE t(x); INSERT INTO t VALUES(1);"));
    const QDir folder(dir.filePath(QStringLiteral("skarbol")));
    QDir().mkpath(folder.path());
    // Written without the hour rewind, so it counts as the partial copy of a run in progress and
    // must stay.
    const QString recent = QStringLiteral("merwast_20260103_100000.mdb.part");
    const QString finished = QStringLiteral("merwast_20251231_100000.mdb");
    for (const QString& name : {QStringLiteral("merwast_20260101_100000.mdb.part"),
                                QStringLiteral("merwast_20260101_100000.mdb.part-journal"),
                                QStringLiteral("merwast_bezzab20260102100000.mdb.part"), recent, finished}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.flush();
        if (name != recent)
            file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    }

    QZVArch::Application server;
    server.ArchiveDir = folder.path();
    server.DBName = dir.filePath(QStringLiteral("merwast.mdb"));
    server.Start();

    QStringList after = folder.entryList(QDir::Files, QDir::Name);
    after.removeOne(finished);
    after.removeOne(recent);
    // Once the finished archive and the recent partial are taken out, only the new copy is left,
    // three files in all.
    ASSERT_EQ(after.size(), 1) << after.join(u' ').toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^merwast_\\d{8}_\\d{6}\\.mdb$")).match(after[0]).hasMatch());
    EXPECT_EQ(folder.entryList(QDir::Files).size(), 3);
}

// A database path that names a folder is reported as a folder, not as a missing file.
TEST(ArchiveServer, ADatabasePathNamingAFolderSaysSo) {
    QTemporaryDir dir;
    QZVArch::Application server;
    server.ArchiveDir = dir.filePath(QStringLiteral("skarbol"));
    // DBName names an existing folder, and the message says so, quoting the path.
    server.DBName = dir.path();
    try {
        server.Start();
        ADD_FAILURE() << "no failure";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Description(), QStringLiteral("Ścieżka bazy danych %1 wskazuje folder, a nie plik.").arg(dir.path()));
    }
}
