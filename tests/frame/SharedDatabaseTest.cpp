#include "StartPageFixture.h"

#include "platform/dao/SqliteConnection.h"
#include "platform/dao/SqliteWorkspace.h"
#include "support/FileLocks.h"

#include <QDialog>
#include <QProcess>
#include <QStandardPaths>

// Another workstation's visit, run by the test below in a child process: opens the database,
// adds a client and ends.
TEST(SharedDatabaseChild, AddsAClientAndEnds) {
    const QString file = qEnvironmentVariable("VELMORA_SHARED_DB");
    if (file.isEmpty())
        GTEST_SKIP() << "runs only as a child of SharedDatabase";
    dao::SqliteConnection::SetLockTimeout(2000);
    dao::SqliteWorkspace w(QStringLiteral("Gość"), QStringLiteral("QZVAdmin"));
    dao::DatabasePtr d = w.OpenDatabase(file);
    d->Execute(QStringLiteral("INSERT INTO KLIENCI (numer, nazwa) VALUES ('K/9', 'Gość')"), dao::dbFailOnError);
    d->Close();
    w.Close();
}

using SharedDatabase = StartPage;

// The running program holds its lock on the database file after every connection it opens
// (start-up, log-on, each window and dialog), and a process that opens the file, writes and ends
// beside it removes none of the files it uses; the program sees that write at once.
TEST_F(SharedDatabase, TheRunningProgramKeepsItsLockWhileOthersOpenAndCloseTheFile) {
    AddEmployee(QStringLiteral("Admin"), QString(), {1, 2, 3, 4});
    const qint64 self = QCoreApplication::applicationPid();
    Start();
    EXPECT_TRUE(FileLocks::Held(self, database));
    LogOn(QString());
    EXPECT_TRUE(FileLocks::Held(self, database));
    for (const char* action : {"klienci", "terminy", "lista", "przedmioty", "firma", "pracownicy"}) {
        modActions::DoAction(QString::fromLatin1(action));
        EXPECT_TRUE(FileLocks::Held(self, database)) << action;
    }
    for (const char* action : {"slowniki", "import", "raporty"}) {
        (*ui).DialogHandlers.push_back([&](QDialog&) {
            EXPECT_TRUE(FileLocks::Held(self, database)) << action;
            return int(QDialog::Rejected);
        });
        modActions::DoAction(QString::fromLatin1(action));
        EXPECT_TRUE(FileLocks::Held(self, database)) << action;
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMORA_SHARED_DB"), database);
    // The child runs its one test whatever shard this run is.
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    QProcess visitor;
    visitor.setProcessEnvironment(env);
    visitor.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=SharedDatabaseChild.AddsAClientAndEnds")});
    ASSERT_TRUE(visitor.waitForFinished(60000));
    ASSERT_EQ(visitor.exitCode(), 0) << visitor.readAll().toStdString();
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (!shell.isEmpty()) {
        QProcess sqlite;
        sqlite.start(shell, {database, QStringLiteral("SELECT count(*) FROM KLIENCI;")});
        ASSERT_TRUE(sqlite.waitForFinished(30000));
    }
    EXPECT_TRUE(FileLocks::Held(self, database));
    EXPECT_EQ(FileLocks::DeletedOpenFiles(self, data).join(u'|').toStdString(), "");
    EXPECT_EQ(navi->Database()
                  ->OpenRecordset(QStringLiteral("SELECT count(*) FROM KLIENCI WHERE nazwa = 'Gość'"), dao::dbOpenSnapshot)
                  ->Fields(0)
                  .Value()
                  .toInt(),
              1);
}
