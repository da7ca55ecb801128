/*
 * Tests workspace transactions on the fixture database. The tests cover nesting by level, rollback
 * of recordset edits, what a second workspace sees and how it fails on the lock, a process killed
 * mid-transaction, and failed commits. Several tests open a second SqliteWorkspace on the same
 * path. The kill test reruns this test binary with a gtest filter and an environment variable
 * naming the file, and waits for its READY line before killing it.
 */
#include "DaoFixture.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoTypes.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

using namespace dao;

using TransactionTest = DaoFixture;

namespace {
const QString InsertMerwast = QStringLiteral("INSERT INTO MERWASTY (klient_id, numer) VALUES (2, '%1')");
}

TEST_F(TransactionTest, NestedTransactionsCommitAndRollBackByLevel) {
    ws->BeginTrans();
    db->Execute(InsertMerwast.arg(QStringLiteral("A")), dbFailOnError);
    ws->BeginTrans();
    EXPECT_EQ(ws->TransactionLevel(), 2);
    db->Execute(InsertMerwast.arg(QStringLiteral("B")), dbFailOnError);
    // Rollback at level 2 undoes only B; A stays in the outer transaction.
    ws->Rollback();
    ws->BeginTrans();
    db->Execute(InsertMerwast.arg(QStringLiteral("C")), dbFailOnError);
    // The inner commit folds C into the outer level, and the outer commit writes A and C. That
    // gives 2 rows for klient 2 and none numbered B.
    ws->CommitTrans();
    ws->CommitTrans();
    EXPECT_EQ(ws->TransactionLevel(), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM MERWASTY WHERE klient_id = 2")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM MERWASTY WHERE numer = 'B'")), 0);

    ws->BeginTrans();
    ws->BeginTrans();
    db->Execute(InsertMerwast.arg(QStringLiteral("D")), dbFailOnError);
    // Committing the inner level does not write D to the file; the outer Rollback that follows
    // undoes it as well.
    ws->CommitTrans();
    ws->Rollback();
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM MERWASTY WHERE numer = 'D'")), 0);
    // With no transaction open, CommitTrans raises 3034.
    EXPECT_EQ(ErrorOf([&] { ws->CommitTrans(); }), 3034);
}

TEST_F(TransactionTest, RecordsetEditsInsideATransactionRollBack) {
    auto rs = db->OpenRecordset(QStringLiteral("MERWASTY"), dbOpenDynaset);
    ws->BeginTrans();
    rs->Edit();
    rs->Fields(QStringLiteral("miejsce")).SetValue(QStringLiteral("Z9"));
    rs->Update();
    ws->Rollback();
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM MERWASTY WHERE miejsce = 'Z9'")), 0);
}

TEST_F(TransactionTest, SecondWorkspaceSeesRowsOnlyAfterCommitAndTimesOutOnTheLock) {
    SqliteWorkspace other(QStringLiteral("JanusWorkspace"), QStringLiteral("QZVAdmin"));
    DatabasePtr otherDb = other.OpenDatabase(path);
    auto count = [&] {
        return otherDb->OpenRecordset(QStringLiteral("SELECT count(*) FROM MERWASTY"), dbOpenSnapshot)->Fields(0).Value().toInt();
    };

    ws->BeginTrans();
    db->Execute(InsertMerwast.arg(QStringLiteral("T1")), dbFailOnError);
    // The other connection still counts 3, and after the commit below it counts 4, so the
    // uncommitted T1 is hidden from it.
    EXPECT_EQ(count(), 3);

    // A write against the open transaction waits a bounded time, then fails with the lock time-out.
    try {
        otherDb->Execute(InsertMerwast.arg(QStringLiteral("T2")), dbFailOnError);
        FAIL() << "the write should have timed out";
    } catch (const DaoError& e) {
        EXPECT_EQ(e.Number(), errLockTimeout);
        EXPECT_EQ(e.Source(), QStringLiteral("DAO.Database"));
        // The engine's error list holds at least two entries, and the first two are both the lock
        // time-out.
        ASSERT_GE(DBEngine::Errors().size(), 2);
        EXPECT_EQ(DBEngine::Errors()[0].Number, errLockTimeout);
        EXPECT_EQ(DBEngine::Errors()[1].Number, errLockTimeout);
    }
    // Beginning takes no lock; the first write inside meets the lock and the transaction stays open.
    other.BeginTrans();
    EXPECT_EQ(ErrorOf([&] { otherDb->Execute(InsertMerwast.arg(QStringLiteral("T2")), dbFailOnError); }), errLockTimeout);
    // The failed write leaves the transaction open at level 1, so the same transaction can write
    // again later.
    EXPECT_EQ(other.TransactionLevel(), 1);

    ws->CommitTrans();
    EXPECT_EQ(count(), 4);
    // Once ws has committed and released its lock, T2 goes through inside the transaction that
    // other kept open.
    otherDb->Execute(InsertMerwast.arg(QStringLiteral("T2")), dbFailOnError);
    other.CommitTrans();
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM MERWASTY WHERE numer IN ('T1', 'T2')")), 2);
}

TEST_F(TransactionTest, AnOpenRecordsetDoesNotHideLaterCommitsOfAnotherWorkspace) {
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM MERWASTY"), dbOpenDynaset);
    SqliteWorkspace other(QStringLiteral("Inny"), QStringLiteral("QZVAdmin"));
    DatabasePtr otherDb = other.OpenDatabase(path);
    otherDb->Execute(InsertMerwast.arg(QStringLiteral("N")), dbFailOnError);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM MERWASTY WHERE numer = 'N'")), 1);
    ws->BeginTrans();
    rs->Edit();
    rs->Fields(QStringLiteral("miejsce")).SetValue(QStringLiteral("C3"));
    rs->Update();
    ws->CommitTrans();
    // The keyset was read at opening: rows committed later by others join it only on Requery.
    rs->MoveLast();
    // The count is still 3, as at opening, although N was committed meanwhile. The recordset's own
    // edit and commit do not reload its keyset.
    EXPECT_EQ(rs->RecordCount(), 3);
    rs->Requery();
    rs->MoveLast();
    // Requery reads the keyset again and picks up N.
    EXPECT_EQ(rs->RecordCount(), 4);
}

// Run by the test below in a child process: writes inside a transaction and waits to be killed.
TEST(TransactionChild, WritesInsideATransactionAndWaits) {
    const QString file = qEnvironmentVariable("VELMORA_DAO_CHILD_DB");
    if (file.isEmpty())
        GTEST_SKIP() << "runs only as the child of KilledChildLeavesTheFileIntact";
    SqliteWorkspace w(QStringLiteral("Child"), QStringLiteral("QZVAdmin"));
    DatabasePtr d = w.OpenDatabase(file);
    // The transaction is never committed; the sleep keeps it open until the parent kills the
    // process.
    w.BeginTrans();
    for (int i = 0; i < 50; ++i)
        d->Execute(InsertMerwast.arg(QStringLiteral("K%1").arg(i)), dbFailOnError);
    // READY is printed only after all 50 inserts, so the kill always comes with rows written but
    // not committed.
    fputs("READY\n", stdout);
    fflush(stdout);
    QThread::sleep(60);
}

TEST_F(TransactionTest, KilledChildLeavesTheFileIntact) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMORA_DAO_CHILD_DB"), path);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=TransactionChild.WritesInsideATransactionAndWaits")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray out;
    while (!out.contains("READY") && child.waitForReadyRead(30000))
        out += child.readAllStandardOutput();
    ASSERT_TRUE(out.contains("READY")) << out.constData();
    // kill ends the child without giving it a chance to roll back or close the file.
    child.kill();
    child.waitForFinished();

    // None of the 50 K rows survive, and integrity_check must return the single row "ok".
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM MERWASTY WHERE numer LIKE 'K%'")), 0);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db->Handle(), "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    // The file still takes writes: one more row brings the count to 4.
    db->Execute(InsertMerwast.arg(QStringLiteral("po")), dbFailOnError);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM MERWASTY")), 4);
}

// A failed commit either leaves the transaction open, to be committed again or rolled back (a
// commit that waited in vain for readers to leave, as under the rollback journal of a network
// share), or, when the engine rolled it back, leaves nothing open: never a transaction the
// workspace counts that SQLite no longer holds.
TEST_F(TransactionTest, AFailedCommitLeavesTheTransactionOpenOnlyWhereTheEngineKeptIt) {
    // Each case makes the commit fail a different way: a reader holding the file, or a commit hook
    // that turns the commit into a rollback.
    struct Case {
        const char* name;
        bool engineRollsBack;
    };
    for (const Case& c : {Case{"readers stay", false}, Case{"engine rolls back", true}}) {
        SCOPED_TRACE(c.name);
        const QString number = QString::fromLatin1(c.engineRollsBack ? "H" : "R");
        sqlite3* reader = nullptr;
        int refusals = 0;
        if (c.engineRollsBack) {
            // The hook returns 1 only while refusals is above 0, and decrements it on every call.
            // Starting at 1, the first commit is refused and later ones go through.
            refusals = 1;
            sqlite3_commit_hook(
                db->Handle(), [](void* left) { return (*static_cast<int*>(left))-- > 0 ? 1 : 0; }, &refusals);
        } else {
            // In DELETE journal mode a reader's shared lock keeps the writer from committing;
            // under WAL it would not.
            ASSERT_EQ(sqlite3_exec(db->Handle(), "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
            ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
            sqlite3_create_collation(reader, "JETTEXT", SQLITE_UTF8, nullptr, &NoCase);
            // The reader's open read transaction keeps its lock until the COMMIT below.
            ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM KLIENCI;", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        ws->BeginTrans();
        db->Execute(InsertMerwast.arg(number), dbFailOnError);
        EXPECT_NE(ErrorOf([&] { ws->CommitTrans(); }), 0);
        if (c.engineRollsBack) {
            EXPECT_EQ(ws->TransactionLevel(), 0);
            // The engine has already rolled back, so the workspace counts level 0 and Rollback
            // raises 3034, just as a commit with nothing open does.
            EXPECT_EQ(ErrorOf([&] { ws->Rollback(); }), 3034);
            // The hook is removed so that the rest of this case commits normally.
            sqlite3_commit_hook(db->Handle(), nullptr, nullptr);
        } else {
            EXPECT_EQ(ws->TransactionLevel(), 1);
            sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(reader);
            // With the reader gone, the same transaction commits and R reaches the table.
            ws->CommitTrans();
        }
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM MERWASTY WHERE numer = '%1'").arg(number)),
                  c.engineRollsBack ? 0 : 1);
        // The workspace goes on as before.
        ws->BeginTrans();
        db->Execute(InsertMerwast.arg(number + QStringLiteral("2")), dbFailOnError);
        ws->CommitTrans();
        // numer || '' is not a plain column reference, so the comparison uses BINARY rather than
        // the column's collation and matches exactly.
        EXPECT_EQ(RawText(qPrintable(QStringLiteral("SELECT count(*) FROM MERWASTY WHERE numer || '' = '%1'").arg(number + "2"))),
                  QStringLiteral("1"));
    }
}
