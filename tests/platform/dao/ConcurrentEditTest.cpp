#include "DaoFixture.h"

#include "platform/dao/DaoTypes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

using namespace dao;

namespace {

const QString OneClient = QStringLiteral("SELECT * FROM KLIENCI WHERE klient_id = 1");
const QString ChangedText =
    QStringLiteral("Dane zostały zmienione przez innego użytkownika od rozpoczęcia edycji. Odśwież dane i wprowadź "
                   "zmiany ponownie.");

// The error a call raised, its number and text.
std::pair<int, QString> FailureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::VbError& e) {
        return {e.Number(), e.Description()};
    }
    return {0, QString()};
}

} // namespace

// Two workstations: this fixture's workspace and another one on its own connection to the file.
class ConcurrentEditTest : public DaoFixture {
protected:
    void SetUp() override {
        DaoFixture::SetUp();
        other = std::make_shared<SqliteWorkspace>(QStringLiteral("Inny"), QStringLiteral("QZVAdmin"));
        otherDb = other->OpenDatabase(path);
    }

    // The other workstation sets a field of client 1 through its own recordset, in a transaction.
    void OtherSets(const QString& field, const QVariant& value) {
        other->BeginTrans();
        auto rs = otherDb->OpenRecordset(OneClient, dbOpenDynaset);
        rs->Edit();
        rs->Fields(field).SetValue(value);
        rs->Update();
        other->CommitTrans();
    }

    std::shared_ptr<SqliteWorkspace> other;
    DatabasePtr otherDb;
};

TEST_F(ConcurrentEditTest, AnUpdateAfterAnotherCommitWritesNothingAndKeepsTheEditPending) {
    auto rs = db->OpenRecordset(OneClient, dbOpenDynaset);
    ws->BeginTrans();
    rs->Edit();
    OtherSets(QStringLiteral("licznik"), 10);
    rs->Fields(QStringLiteral("licznik")).SetValue(20);

    const auto [number, text] = FailureOf([&] { rs->Update(); });
    EXPECT_EQ(number, 3197);
    EXPECT_EQ(text, ChangedText);
    EXPECT_EQ(rs->EditMode(), dbEditInProgress);
    EXPECT_EQ(rs->Fields(QStringLiteral("licznik")).Value().toInt(), 20);
    // Trying again changes nothing: the edit began from values that are no longer stored.
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), 3197);
    ws->CommitTrans();
    EXPECT_EQ(RawText("SELECT licznik FROM KLIENCI WHERE klient_id = 1"), QStringLiteral("10"));

    // Cancelled, the row shows what the other stored, and an edit begun from that is written.
    rs->CancelUpdate();
    EXPECT_EQ(rs->Fields(QStringLiteral("licznik")).Value().toInt(), 10);
    rs->Edit();
    rs->Fields(QStringLiteral("licznik")).SetValue(21);
    rs->Update();
    EXPECT_EQ(RawText("SELECT licznik FROM KLIENCI WHERE klient_id = 1"), QStringLiteral("21"));
}

// Any column of the table the recordset reads counts, compared exactly: a change of letter case
// and a Null filled in are changes too.
TEST_F(ConcurrentEditTest, ARowReadBeforeAnotherCommitIsCheckedAgainstWhatWasShown) {
    struct Case {
        const char* Field;
        QVariant Value;
    };
    const Case cases[] = {
        {"licznik", 7},
        {"nazwa", QStringLiteral("ADAMSKI")},
        {"uwagi", QStringLiteral("pilne")},
        {"aktywny", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Field);
        db->Execute(QStringLiteral("UPDATE KLIENCI SET nazwa = 'Adamski', licznik = 1, uwagi = Null, aktywny = True "
                                   "WHERE klient_id = 1"),
                    dbFailOnError);
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM KLIENCI ORDER BY klient_id"), dbOpenDynaset);
        const QVariant shown = rs->Fields(QString::fromLatin1(c.Field)).Value();
        OtherSets(QString::fromLatin1(c.Field), c.Value);
        // The page read before the commit is what the person sees, and what the edit begins from.
        EXPECT_EQ(rs->Fields(QString::fromLatin1(c.Field)).Value(), shown);
        rs->Edit();
        rs->Fields(QStringLiteral("ilosc")).SetValue(3);
        EXPECT_EQ(ErrorOf([&] { rs->Update(); }), 3197);
        EXPECT_EQ(RawText("SELECT ifnull(ilosc, 'Null') FROM KLIENCI WHERE klient_id = 1"), QStringLiteral("Null"));
        rs->CancelUpdate();
        EXPECT_EQ(rs->Fields(QString::fromLatin1(c.Field)).Value(), c.Value);
    }
}

TEST_F(ConcurrentEditTest, TheSameRecordsetEditsItsOwnRowAgain) {
    auto rs = db->OpenRecordset(OneClient, dbOpenDynaset);
    for (int value : {5, 6, 7}) {
        ws->BeginTrans();
        rs->Edit();
        rs->Fields(QStringLiteral("licznik")).SetValue(rs->Fields(QStringLiteral("licznik")).Value().toInt() + value);
        rs->Fields(QStringLiteral("data_od")).SetValue(QDateTime(QDate(2026, 12, value), QTime(8, 0)));
        rs->Update();
        ws->CommitTrans();
    }
    EXPECT_EQ(RawText("SELECT licznik FROM KLIENCI WHERE klient_id = 1"), QStringLiteral("19"));
    auto table = db->OpenRecordset(QStringLiteral("KLIENCI"), dbOpenTable);
    table->Edit();
    table->Fields(QStringLiteral("uwagi")).SetValue(QStringLiteral("a"));
    table->Update();
    table->Edit();
    table->Fields(QStringLiteral("uwagi")).SetValue(QStringLiteral("b"));
    table->Update();
    EXPECT_EQ(RawText("SELECT uwagi FROM KLIENCI WHERE klient_id = 1"), QStringLiteral("b"));
}

TEST_F(ConcurrentEditTest, ARowDeletedElsewhereGivesTheDeletedRowError) {
    auto rs = db->OpenRecordset(OneClient, dbOpenDynaset);
    rs->Edit();
    rs->Fields(QStringLiteral("licznik")).SetValue(9);
    otherDb->Execute(QStringLiteral("DELETE FROM KLIENCI WHERE klient_id = 1"), dbFailOnError);
    EXPECT_EQ(FailureOf([&] { rs->Update(); }), std::make_pair(3167, QStringLiteral("Rekord jest usunięty.")));
    EXPECT_EQ(rs->EditMode(), dbEditInProgress);
    EXPECT_EQ(RawText("SELECT count(*) FROM KLIENCI WHERE klient_id = 1"), QStringLiteral("0"));
}

// Rows read together after another workstation's commit: the recordset holds the row it left
// current as read, so its fields show what was handed over and an edit of it is written.
TEST_F(ConcurrentEditTest, RowsReadTogetherAreHeldAsRead) {
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM KLIENCI ORDER BY klient_id DESC"), dbOpenDynaset);
    ASSERT_EQ(rs->Fields(QStringLiteral("klient_id")).Value().toInt(), 3);
    OtherSets(QStringLiteral("licznik"), 10);
    const int licznik = rs->Fields(QStringLiteral("licznik")).OrdinalPosition();
    const auto rows = rs->ReadRows(0, 3, {licznik});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2][0].toInt(), 10);
    EXPECT_EQ(rs->Fields(QStringLiteral("klient_id")).Value().toInt(), 1);
    EXPECT_EQ(rs->Fields(QStringLiteral("licznik")).Value().toInt(), 10);
    rs->Edit();
    rs->Fields(QStringLiteral("licznik")).SetValue(11);
    rs->Update();
    EXPECT_EQ(RawText("SELECT licznik FROM KLIENCI WHERE klient_id = 1"), QStringLiteral("11"));
}

// One's own save marks as current only what was read since the last change seen: a row read
// before another workstation's commit is read again when visited.
TEST_F(ConcurrentEditTest, AnotherCommitShowsAfterOnesOwnUpdate) {
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM KLIENCI ORDER BY klient_id DESC"), dbOpenDynaset);
    rs->MoveLast();       // client 1
    rs->MovePrevious();   // client 2
    OtherSets(QStringLiteral("licznik"), 10);
    rs->Edit();
    rs->Fields(QStringLiteral("uwagi")).SetValue(QStringLiteral("własne"));
    rs->Update();
    rs->MoveNext();
    ASSERT_EQ(rs->Fields(QStringLiteral("klient_id")).Value().toInt(), 1);
    EXPECT_EQ(rs->Fields(QStringLiteral("licznik")).Value().toInt(), 10);
    // A deletion likewise.
    rs->MoveFirst();
    otherDb->Execute(QStringLiteral("UPDATE KLIENCI SET licznik = 12 WHERE klient_id = 1"), dbFailOnError);
    rs->Delete();
    rs->MoveLast();
    EXPECT_EQ(rs->Fields(QStringLiteral("licznik")).Value().toInt(), 12);
}

// Run by the test below in child processes: increments client 1's counter through recordsets, each
// in its own transaction, for the time given, and prints how many increments it committed.
TEST(ConcurrentEditChild, IncrementsACounterThroughRecordsets) {
    const QString file = qEnvironmentVariable("VELMORA_DAO_INCREMENT_DB");
    if (file.isEmpty())
        GTEST_SKIP() << "runs only as a child of TwoProcessesIncrementingOneRowLoseNothing";
    SqliteConnection::SetLockTimeout(300);
    SqliteWorkspace w(QStringLiteral("Child"), QStringLiteral("QZVAdmin"));
    DatabasePtr d = w.OpenDatabase(file);
    const QDeadlineTimer until(qEnvironmentVariableIntValue("VELMORA_DAO_INCREMENT_MS"));
    int committed = 0;
    int refused = 0;
    while (!until.hasExpired()) {
        w.BeginTrans();
        try {
            auto rs = d->OpenRecordset(OneClient, dbOpenDynaset);
            rs->Edit();
            rs->Fields(QStringLiteral("licznik")).SetValue(rs->Fields(QStringLiteral("licznik")).Value().toInt() + 1);
            rs->Update();
            w.CommitTrans();
            ++committed;
        } catch (const DaoError& e) {
            ASSERT_TRUE(e.Number() == errChangedByOthers || e.Number() == errLockTimeout) << e.Number();
            w.Rollback();
            ++refused;
        }
    }
    printf("COMMITTED %d REFUSED %d\n", committed, refused);
    fflush(stdout);
}

TEST_F(ConcurrentEditTest, TwoProcessesIncrementingOneRowLoseNothing) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMORA_DAO_INCREMENT_DB"), path);
    env.insert(QStringLiteral("VELMORA_DAO_INCREMENT_MS"), QStringLiteral("3000"));
    QProcess children[2];
    for (QProcess& child : children) {
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=ConcurrentEditChild.IncrementsACounterThroughRecordsets")});
        ASSERT_TRUE(child.waitForStarted());
    }
    int committed = 0;
    for (QProcess& child : children) {
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
        const qsizetype at = out.indexOf(QStringLiteral("COMMITTED "));
        ASSERT_GE(at, 0) << out.toStdString();
        const int count = out.mid(at + 10).section(u' ', 0, 0).toInt();
        EXPECT_GT(count, 0);
        committed += count;
    }
    EXPECT_EQ(RawText("SELECT licznik FROM KLIENCI WHERE klient_id = 1").toInt(), 1 + committed);
}
