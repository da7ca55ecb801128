#include "DaoFixture.h"

#include "platform/archive/DatabaseBackup.h"
#include "platform/dao/QuickCheck.h"
#include "support/FileLocks.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

using namespace dao;

namespace {

const QString InsertRow = QStringLiteral("INSERT INTO MERWASTY (klient_id, numer) VALUES (2, '%1')");

// The number after a word in a child's output, or -1.
int NumberAfter(const QString& out, const QString& word) {
    const qsizetype at = out.lastIndexOf(word + QLatin1Char(' '));
    return at < 0 ? -1 : out.mid(at + word.size() + 1).section(QLatin1Char(' '), 0, 0).section(u'\n', 0, 0).toInt();
}

QProcess* StartChild(const QString& test, const QProcessEnvironment& env, QObject* parent) {
    auto* child = new QProcess(parent);
    child->setProcessEnvironment(env);
    child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SharedFileChild.") + test});
    return child;
}

} // namespace

// The program's side: a process that holds the database as a running program does (two
// workspaces, each with its own connection and a read on each) and writes a row now and then.
// It says how many rows it has committed ("C n") and how many the visitors wrote that it sees
// ("V n"), and at the end both.
TEST(SharedFileChild, HoldsTheDatabaseAsTheProgramDoes) {
    const QString file = qEnvironmentVariable("VELMORA_SHARED_DB");
    if (file.isEmpty())
        GTEST_SKIP() << "runs only as a child of SharedFileTest";
    const QString stop = qEnvironmentVariable("VELMORA_SHARED_STOP");
    SqliteConnection::SetLockTimeout(2000);
    SqliteWorkspace first(QStringLiteral("Pierwszy"), QStringLiteral("QZVAdmin"));
    SqliteWorkspace second(QStringLiteral("Drugi"), QStringLiteral("QZVAdmin"));
    DatabasePtr writes = first.OpenDatabase(file);
    DatabasePtr reads = second.OpenDatabase(file);
    const auto visitors = [&] {
        return reads->OpenRecordset(QStringLiteral("SELECT count(*) FROM MERWASTY WHERE numer LIKE 'V*'"), dbOpenSnapshot)
            ->Fields(0)
            .Value()
            .toInt();
    };
    visitors();
    writes->OpenRecordset(QStringLiteral("SELECT count(*) FROM MERWASTY"), dbOpenSnapshot);
    printf("READY\n");
    fflush(stdout);
    int committed = 0;
    int seen = 0;
    while (!QFile::exists(stop)) {
        writes->Execute(InsertRow.arg(QStringLiteral("P%1").arg(committed + 1)), dbFailOnError);
        printf("C %d\n", ++committed);
        const int now = visitors();
        if (now != seen)
            printf("V %d\n", seen = now);
        fflush(stdout);
        QThread::msleep(15);
    }
    printf("V %d\nC %d\nEND\n", visitors(), committed);
    fflush(stdout);
}

// Another workstation's short visit: opens the file, writes one row, reads what the holder
// committed, ends.
TEST(SharedFileChild, VisitsAndWritesOneRow) {
    const QString file = qEnvironmentVariable("VELMORA_SHARED_DB");
    if (file.isEmpty())
        GTEST_SKIP() << "runs only as a child of SharedFileTest";
    SqliteConnection::SetLockTimeout(2000);
    SqliteWorkspace w(QStringLiteral("Gość"), QStringLiteral("QZVAdmin"));
    DatabasePtr d = w.OpenDatabase(file);
    d->Execute(InsertRow.arg(qEnvironmentVariable("VELMORA_SHARED_ROW")), dbFailOnError);
    const int holders =
        d->OpenRecordset(QStringLiteral("SELECT count(*) FROM MERWASTY WHERE numer LIKE 'P*'"), dbOpenSnapshot)
            ->Fields(0)
            .Value()
            .toInt();
    printf("SAW %d\n", holders);
    fflush(stdout);
    d->Close();
    w.Close();
}

class SharedFileTest : public DaoFixture {
protected:
    // The holder's output so far, and the last count after a word in it.
    int Last(const QString& word) {
        out += QString::fromUtf8(holder->readAllStandardOutput());
        return NumberAfter(out, word);
    }

    QProcess* holder = nullptr;
    QString out;
};

// Processes that open the file, write and end beside one that holds it take nothing from it: the
// holder keeps its lock and its files throughout, each sees the other's rows at once, and every
// committed row of both is in the file after all have ended.
TEST_F(SharedFileTest, VisitorsThatComeAndGoLoseNothingOfTheProcessThatHoldsTheFile) {
    db->Close();
    ws->Close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMORA_SHARED_DB"), path);
    // The child runs its one test whatever shard this run is.
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    env.insert(QStringLiteral("VELMORA_SHARED_STOP"), dir.filePath(QStringLiteral("stop")));
    QObject owner;
    holder = StartChild(QStringLiteral("HoldsTheDatabaseAsTheProgramDoes"), env, &owner);
    ASSERT_TRUE(holder->waitForStarted());
    while (!out.contains(QLatin1String("READY")) && holder->waitForReadyRead(30000))
        out += QString::fromUtf8(holder->readAllStandardOutput());
    ASSERT_TRUE(out.contains(QLatin1String("READY"))) << out.toStdString();
    const qint64 pid = holder->processId();
    EXPECT_TRUE(FileLocks::Held(pid, path));

    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    const int visits = 8;
    int sawBefore = 0;
    for (int i = 1; i <= visits; ++i) {
        SCOPED_TRACE(i);
        holder->waitForReadyRead(100);
        const int committedBefore = std::max(0, Last(QStringLiteral("C")));
        QProcessEnvironment visit = env;
        visit.insert(QStringLiteral("VELMORA_SHARED_ROW"), QStringLiteral("V%1").arg(i));
        QObject visitOwner;
        QProcess* visitor = StartChild(QStringLiteral("VisitsAndWritesOneRow"), visit, &visitOwner);
        ASSERT_TRUE(visitor->waitForFinished(60000));
        const QString said = QString::fromUtf8(visitor->readAllStandardOutput());
        ASSERT_EQ(visitor->exitCode(), 0) << said.toStdString();
        // What the holder had committed before the visit began is what the visitor sees, or more.
        const int saw = NumberAfter(said, QStringLiteral("SAW"));
        EXPECT_GE(saw, committedBefore);
        EXPECT_GE(saw, sawBefore);
        sawBefore = saw;
        // The holder sees the visitor's row as soon as it reads again.
        QDeadlineTimer seen(10000);
        while (Last(QStringLiteral("V")) < i && !seen.hasExpired())
            holder->waitForReadyRead(100);
        EXPECT_EQ(Last(QStringLiteral("V")), i);
        EXPECT_TRUE(FileLocks::Held(pid, path));
        EXPECT_EQ(FileLocks::DeletedOpenFiles(pid, dir.path()).join(u'|').toStdString(), "");
        // A shell that reads and ends does no harm either.
        if (i == visits / 2 && !shell.isEmpty()) {
            QProcess sqlite;
            sqlite.start(shell, {path, QStringLiteral("SELECT count(*) FROM MERWASTY;")});
            ASSERT_TRUE(sqlite.waitForFinished(30000));
            EXPECT_EQ(sqlite.exitCode(), 0);
            EXPECT_TRUE(FileLocks::Held(pid, path));
            EXPECT_EQ(FileLocks::DeletedOpenFiles(pid, dir.path()).join(u'|').toStdString(), "");
        }
    }
    QFile(dir.filePath(QStringLiteral("stop"))).open(QIODevice::WriteOnly);
    ASSERT_TRUE(holder->waitForFinished(60000));
    EXPECT_EQ(holder->exitCode(), 0) << out.toStdString();
    const int committed = Last(QStringLiteral("C"));
    EXPECT_TRUE(out.contains(QLatin1String("END"))) << out.toStdString();
    EXPECT_EQ(Last(QStringLiteral("V")), visits);
    EXPECT_GT(committed, 0);

    EXPECT_EQ(RawText("SELECT count(*) FROM MERWASTY WHERE numer LIKE 'P%'").toInt(), committed);
    EXPECT_EQ(RawText("SELECT count(*) FROM MERWASTY WHERE numer LIKE 'V%'").toInt(), visits);
    EXPECT_TRUE(PassesQuickCheck(path));
}

// Every way this process opens a database file, or reads one beside it, keeps the lock that its
// open connection holds on the file.
TEST_F(SharedFileTest, NoWayOfOpeningTheFileDropsTheLockOfAnOpenConnection) {
    const qint64 self = QCoreApplication::applicationPid();
    db->OpenRecordset(QStringLiteral("SELECT count(*) FROM KLIENCI"), dbOpenSnapshot);
    ASSERT_TRUE(FileLocks::Held(self, path));
    const QString copy = dir.filePath(QStringLiteral("kopia.mdb"));
    const QString created = dir.filePath(QStringLiteral("nowa.mdb"));
    const QString foreign = dir.filePath(QStringLiteral("obca.mdb"));
    {
        QFile text(foreign);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("nie jest bazą danych");
    }
    std::vector<DatabasePtr> kept;
    std::vector<std::shared_ptr<SqliteWorkspace>> workspaces;
    const auto workspace = [&] {
        workspaces.push_back(std::make_shared<SqliteWorkspace>(QStringLiteral("Inny"), QStringLiteral("QZVAdmin")));
        return workspaces.back();
    };
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"another connection", [&] { kept.push_back(workspace()->OpenDatabase(path)); }},
        {"read-only", [&] { kept.push_back(workspace()->OpenDatabase(path, false, true)); }},
        {"opened and closed", [&] { workspace()->OpenDatabase(path)->Close(); }},
        {"held exclusively elsewhere", [&] { ErrorOf([&] { workspace()->OpenDatabase(path, true); }); }},
        {"a foreign file", [&] { EXPECT_EQ(ErrorOf([&] { workspace()->OpenDatabase(foreign); }), 3343); }},
        {"an archive copy", [&] { archive::BackupDatabase(path, copy, 300); }},
        {"a copy checked", [&] { EXPECT_TRUE(PassesQuickCheck(copy)); }},
        {"a new database", [&] { kept.push_back(workspace()->CreateDatabase(created)); }},
    };
    for (const auto& [way, open] : ways) {
        SCOPED_TRACE(way);
        open();
        EXPECT_TRUE(FileLocks::Held(self, path));
    }
}
