#include "DaoFixture.h"

#include "platform/dao/DaoTypes.h"

#include "platform/dao/DBEngine.h"

#include <chrono>
#include <functional>
#include <sqlite3.h>

using namespace dao;

namespace {

// Counts the rows whose values a query computed: probe(x) returns x and counts one call. The
// other connection has no probe and never reads V_PROBE.
int& Probed() {
    static int calls = 0;
    return calls;
}

void Probe(sqlite3_context* ctx, int, sqlite3_value** argv) {
    ++Probed();
    sqlite3_result_value(ctx, argv[0]);
}

} // namespace

class KeysetTest : public DaoFixture {
protected:
    void SetUp() override {
        DaoFixture::SetUp();
        // 1,000 contracts numbered N0001 … N1000.
        ASSERT_EQ(sqlite3_exec(db->Handle(),
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                               "INSERT INTO MERWASTY (klient_id, numer, miejsce) SELECT 2, printf('N%04d', i), 'P' FROM n",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_create_function(db->Handle(), "probe", 1, SQLITE_UTF8, nullptr, &Probe, nullptr, nullptr);
        ASSERT_EQ(sqlite3_exec(db->Handle(),
                               "CREATE VIEW V_PROBE AS SELECT merwast_id, probe(numer) AS numer_p, miejsce, klient_id FROM MERWASTY",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        other = std::make_shared<SqliteWorkspace>(QStringLiteral("Inny"), QStringLiteral("QZVAdmin"));
        otherDb = other->OpenDatabase(path);
    }

    RecordsetPtr OpenList() {
        return db->OpenRecordset(QStringLiteral("SELECT merwast_id, numer_p, miejsce FROM V_PROBE "
                                                "WHERE klient_id = 2 ORDER BY merwast_id DESC"),
                                 dbOpenDynaset);
    }

    std::shared_ptr<SqliteWorkspace> other;
    DatabasePtr otherDb;
};

// Moves as a table: each step and what the recordset shows after it.
TEST_F(KeysetTest, WalksTheKeysetForwardBackwardAndByPositionAndBookmark) {
    auto rs = OpenList();
    struct Step {
        const char* what;
        std::function<void()> move;
        int position;
        const char* numer;
    };
    QByteArray mark;
    const Step steps[] = {
        {"opened", [] {}, 0, "N1000"},
        {"next", [&] { rs->MoveNext(); }, 1, "N0999"},
        {"position 500", [&] { rs->SetAbsolutePosition(500); }, 500, "N0500"},
        {"bookmark kept", [&] { mark = rs->Bookmark(); }, 500, "N0500"},
        {"last", [&] { rs->MoveLast(); }, 999, "N0001"},
        {"previous", [&] { rs->MovePrevious(); }, 998, "N0002"},
        {"back to the bookmark", [&] { rs->SetBookmark(mark); }, 500, "N0500"},
        {"first", [&] { rs->MoveFirst(); }, 0, "N1000"},
        {"move 250", [&] { rs->Move(250); }, 250, "N0750"},
    };
    for (const Step& s : steps) {
        s.move();
        EXPECT_EQ(rs->AbsolutePosition(), s.position) << s.what;
        EXPECT_EQ(rs->Fields(QStringLiteral("numer_p")).Value().toString(), QString::fromLatin1(s.numer)) << s.what;
    }
    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 1000);
}

TEST_F(KeysetTest, OtherConnectionsChangesShowOnTheNextFetchAndADeletedRowAsDeleted) {
    auto rs = OpenList();
    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 1000);
    rs->SetAbsolutePosition(10);
    otherDb->Execute(QStringLiteral("UPDATE MERWASTY SET miejsce = 'Z' WHERE numer = 'N0990'"), dbFailOnError);
    otherDb->Execute(QStringLiteral("DELETE FROM MERWASTY WHERE numer = 'N0989'"), dbFailOnError);
    otherDb->Execute(QStringLiteral("INSERT INTO MERWASTY (klient_id, numer) VALUES (2, 'N9999')"), dbFailOnError);

    struct Row {
        int position;
        const char* miejsce; // nullptr: the row is deleted
    };
    const Row rows[] = {{10, "Z"}, {11, nullptr}, {12, "P"}, {0, "P"}, {999, "P"}};
    for (const Row& r : rows) {
        rs->SetAbsolutePosition(r.position);
        if (r.miejsce)
            EXPECT_EQ(rs->Fields(QStringLiteral("miejsce")).Value().toString(), QString::fromLatin1(r.miejsce)) << r.position;
        else
            EXPECT_EQ(ErrorOf([&] { rs->Fields(QStringLiteral("miejsce")).Value(); }), 3167) << r.position;
    }
    // The walk goes on over the deleted row; the new row joins on Requery.
    rs->SetAbsolutePosition(10);
    rs->MoveNext();
    rs->MoveNext();
    EXPECT_EQ(rs->Fields(QStringLiteral("numer_p")).Value().toString(), QStringLiteral("N0988"));
    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 1000);
    rs->Requery();
    EXPECT_EQ(rs->Fields(QStringLiteral("numer_p")).Value().toString(), QStringLiteral("N9999"));
    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 1000);
}

TEST_F(KeysetTest, RecordsetsOnOneConnectionReadOnlyTheirOwnPages) {
    Probed() = 0;
    auto list = OpenList();
    const int firstPage = Probed();
    EXPECT_LE(firstPage, 1000);   // one run of the query: its own ORDER BY has every row computed once
    // Other work on the connection reads nothing of the open list.
    auto small = db->OpenRecordset(QStringLiteral("SELECT * FROM KLIENCI WHERE klient_id = 0"));
    db->Execute(QStringLiteral("UPDATE KLIENCI SET ilosc = 1 WHERE klient_id = 1"), dbFailOnError);
    ws->BeginTrans();
    db->Execute(QStringLiteral("UPDATE KLIENCI SET ilosc = 2 WHERE klient_id = 1"), dbFailOnError);
    ws->Rollback();
    EXPECT_EQ(Probed(), firstPage);
    // Counting reads keys only; a visit reads one page.
    list->MoveLast();
    EXPECT_EQ(list->RecordCount(), 1000);
    EXPECT_EQ(Probed(), firstPage);
    list->Fields(QStringLiteral("numer_p")).Value();
    EXPECT_LE(Probed() - firstPage, 100);
    // The first list's rows stay where they were, interleaved with a second list's.
    auto second = OpenList();
    second->SetAbsolutePosition(700);
    list->SetAbsolutePosition(3);
    EXPECT_EQ(list->Fields(QStringLiteral("numer_p")).Value().toString(), QStringLiteral("N0997"));
    EXPECT_EQ(second->Fields(QStringLiteral("numer_p")).Value().toString(), QStringLiteral("N0300"));
}

// A result of a few pages is read in the one run of its query that opens it.
TEST_F(KeysetTest, ASmallResultIsReadWholeOnOpening) {
    Probed() = 0;
    auto rs = db->OpenRecordset(QStringLiteral("SELECT merwast_id, numer_p FROM V_PROBE WHERE klient_id = 2 AND merwast_id > 753 "
                                               "ORDER BY merwast_id"),
                                dbOpenSnapshot);
    EXPECT_EQ(Probed(), 250);
    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 250);
    EXPECT_EQ(rs->Fields(QStringLiteral("numer_p")).Value().toString(), QStringLiteral("N1000"));
    rs->SetAbsolutePosition(120);
    EXPECT_EQ(rs->Fields(QStringLiteral("numer_p")).Value().toString(), QStringLiteral("N0871"));
    EXPECT_EQ(Probed(), 250);
    // Changed by another connection: the page visited is read again.
    otherDb->Execute(QStringLiteral("UPDATE MERWASTY SET numer = 'X' WHERE numer = 'N0900'"), dbFailOnError);
    rs->SetAbsolutePosition(149);
    EXPECT_EQ(rs->Fields(QStringLiteral("numer_p")).Value().toString(), QStringLiteral("X"));
}

// Without an order of its own, the run that opens a list reads every key but computes the values of
// its first rows only; counting reads nothing more, and a later page is read by its keys.
TEST_F(KeysetTest, TheOpeningRunReadsEveryKeyButTheFirstRowsValuesOnly) {
    Probed() = 0;
    auto rs = db->OpenRecordset(QStringLiteral("SELECT merwast_id, numer_p FROM V_PROBE WHERE klient_id = 2"), dbOpenDynaset);
    const int opening = Probed();
    EXPECT_GE(opening, 400);
    EXPECT_LE(opening, 800);
    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 1000);
    EXPECT_EQ(Probed(), opening);
    EXPECT_EQ(rs->Fields(QStringLiteral("numer_p")).Value().toString(), QStringLiteral("N1000"));
    EXPECT_LE(Probed() - opening, 100);
    rs->SetAbsolutePosition(399);
    const int visited = Probed();
    EXPECT_EQ(rs->Fields(QStringLiteral("numer_p")).Value().toString(), QStringLiteral("N0400"));
    EXPECT_EQ(Probed(), visited);
}

TEST_F(KeysetTest, ATransactionTakesTheWriteLockAtItsFirstWriteAndAFailedWriteStaysPending) {
    // The grid's workspace enters "edit": nothing written yet.
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM KLIENCI ORDER BY klient_id"), dbOpenDynaset);
    ws->BeginTrans();
    rs->Edit();
    rs->Fields(QStringLiteral("ilosc")).SetValue(5);
    // Another window saves at once; the first reads what it committed.
    otherDb->Execute(QStringLiteral("UPDATE KLIENCI SET licznik = 7 WHERE klient_id = 2"), dbFailOnError);
    EXPECT_EQ(Count(QStringLiteral("SELECT licznik FROM KLIENCI WHERE klient_id = 2")), 7);
    rs->Update();

    // Now the first holds the lock: the other's write fails within the bound and keeps its edit.
    auto theirs = otherDb->OpenRecordset(QStringLiteral("SELECT * FROM KLIENCI ORDER BY klient_id"), dbOpenDynaset);
    theirs->MoveLast();
    theirs->Edit();
    theirs->Fields(QStringLiteral("ilosc")).SetValue(9);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ErrorOf([&] { theirs->Update(); }), errLockTimeout);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    ASSERT_GE(DBEngine::Errors().size(), 2);
    EXPECT_EQ(DBEngine::Errors()[1].Number, errLockTimeout);
    EXPECT_EQ(theirs->EditMode(), dbEditInProgress);

    ws->CommitTrans();
    theirs->Update();
    EXPECT_EQ(RawText("SELECT group_concat(ilosc) FROM KLIENCI ORDER BY klient_id"), QStringLiteral("5,9"));
}

// Rows read together, as an export reads a list: the rows a walk from row to row gives, each read
// once (pages read since the data last changed are taken as they are), the walk's position after.
TEST_F(KeysetTest, RowsReadTogetherAreTheRowsOfAWalkReadOnce) {
    auto walked = OpenList();
    const QVector<int> fields{1, -1, 2, 0};
    std::vector<QVector<QVariant>> expected;
    for (int i = 0; i < 1000; ++i, walked->MoveNext())
        expected.push_back({walked->Fields(1).Value(), QVariant(), walked->Fields(2).Value(), walked->Fields(0).Value()});

    auto rs = OpenList();
    rs->SetAbsolutePosition(500);
    rs->Fields(1).Value();
    Probed() = 0;
    EXPECT_EQ(rs->ReadRows(0, 1000, fields), expected);
    // Not the first four pages, read on opening; the page read at 500 at most passed over.
    EXPECT_GE(Probed(), 500);
    EXPECT_LE(Probed(), 600);
    EXPECT_EQ(rs->AbsolutePosition(), 999);
    EXPECT_EQ(rs->Fields(1).Value().toString(), QStringLiteral("N0001"));
    rs->MovePrevious();
    EXPECT_EQ(rs->Fields(1).Value().toString(), QStringLiteral("N0002"));
    // A part of the rows, in the middle.
    EXPECT_EQ(rs->ReadRows(250, 3, fields), std::vector<QVector<QVariant>>(expected.begin() + 250, expected.begin() + 253));
}

TEST_F(KeysetTest, RowsReadTogetherShowOtherConnectionsChangesAndADeletedRowFailsAsAVisitWould) {
    auto rs = OpenList();
    const QVector<int> fields{1, 2};
    ASSERT_EQ(rs->ReadRows(0, 50, fields)[10], (QVector<QVariant>{QStringLiteral("N0990"), QStringLiteral("P")}));
    otherDb->Execute(QStringLiteral("UPDATE MERWASTY SET miejsce = 'Z' WHERE numer = 'N0990'"), dbFailOnError);
    EXPECT_EQ(rs->ReadRows(0, 50, fields)[10], (QVector<QVariant>{QStringLiteral("N0990"), QStringLiteral("Z")}));
    otherDb->Execute(QStringLiteral("DELETE FROM MERWASTY WHERE numer = 'N0989'"), dbFailOnError);
    EXPECT_EQ(ErrorOf([&] { rs->ReadRows(0, 50, fields); }), 3167);
    EXPECT_EQ(rs->ReadRows(12, 2, fields)[0], (QVector<QVariant>{QStringLiteral("N0988"), QStringLiteral("P")}));
    rs->SetAbsolutePosition(11);
    EXPECT_EQ(ErrorOf([&] { rs->Fields(1).Value(); }), 3167);
}

// Keys far apart and keys of text are fetched by other statements: the rows are the walk's all the same.
TEST_F(KeysetTest, RowsReadTogetherWhateverTheirKeys) {
    ASSERT_EQ(sqlite3_exec(db->Handle(), "CREATE TABLE NAZWY (nazwa TEXT COLLATE JETTEXT PRIMARY KEY, miejsce TEXT);"
                                         "INSERT INTO NAZWY SELECT numer, miejsce FROM MERWASTY",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const char* const queries[] = {
        "SELECT merwast_id, numer_p FROM V_PROBE WHERE merwast_id MOD 7 = 0 ORDER BY numer_p DESC",
        "SELECT nazwa, miejsce FROM NAZWY ORDER BY nazwa DESC",
    };
    for (const char* sql : queries) {
        auto walked = db->OpenRecordset(QString::fromLatin1(sql), dbOpenDynaset);
        walked->MoveLast();
        const int count = walked->RecordCount();
        std::vector<QVector<QVariant>> expected;
        for (walked->MoveFirst(); !walked->EOF_(); walked->MoveNext())
            expected.push_back({walked->Fields(0).Value(), walked->Fields(1).Value()});
        auto rs = db->OpenRecordset(QString::fromLatin1(sql), dbOpenDynaset);
        EXPECT_EQ(rs->ReadRows(0, count, {0, 1}), expected) << sql;
    }
}
