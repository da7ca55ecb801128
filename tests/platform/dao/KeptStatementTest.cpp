// Statements kept for reuse by their text: what a recordset shows must not depend on them.
#include "DaoFixture.h"

#include "platform/dao/DaoTypes.h"

#include <QFile>

using namespace dao;

namespace {

class KeptStatementTest : public DaoFixture {
protected:
    // Opens and closes a recordset each time, so every call prepares the statement anew against
    // the current schema.
    int Columns() {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM STALE"), dbOpenSnapshot);
        const int count = rs->FieldCount();
        rs->Close();
        return count;
    }
};

TEST_F(KeptStatementTest, ASchemaChangeOnTheSameConnectionShowsAtOnce) {
    EXPECT_EQ(Columns(), 1);
    // The schema changes on the same connection that just ran the statement.
    db->Execute(QStringLiteral("ALTER TABLE STALE ADD COLUMN Uwagi TEXT(50)"), dbFailOnError);
    EXPECT_EQ(Columns(), 2);
    db->Execute(QStringLiteral("INSERT INTO STALE (WersjaBazy, Uwagi) VALUES ('1.01', 'nowa')"), dbFailOnError);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM STALE WHERE Uwagi = 'nowa'"), dbOpenSnapshot);
    EXPECT_EQ(rs->Fields(QStringLiteral("WersjaBazy")).Value().toString(), QStringLiteral("1.01"));
}

TEST_F(KeptStatementTest, ASchemaChangeOfAnotherConnectionShowsAtTheNextOpening) {
    EXPECT_EQ(Columns(), 1);
    // A second workspace opens its own connection to the same file.
    SqliteWorkspace other(QStringLiteral("Other"), QStringLiteral("QZVAdmin"));
    DatabasePtr otherDb = other.OpenDatabase(path);
    otherDb->Execute(QStringLiteral("ALTER TABLE STALE ADD COLUMN Uwagi TEXT(50)"), dbFailOnError);
    otherDb->Close();
    EXPECT_EQ(Columns(), 2);

    // Another program's change too.
    Build(path, "ALTER TABLE STALE ADD COLUMN Opis TEXT(50)");
    EXPECT_EQ(Columns(), 3);
    Build(path, "DROP TABLE STALE");
    // With the table gone, the statement can no longer be prepared and fails with 3078.
    EXPECT_EQ(ErrorOf([&] { Columns(); }), 3078);
}

TEST_F(KeptStatementTest, AClosedDatabaseHoldsNothingOfTheFile) {
    EXPECT_EQ(Columns(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM KLIENCI")), 3);
    db->Close();
    ws->Close();
    // Nothing keeps the file open: it can be opened exclusively and replaced.
    SqliteWorkspace other(QStringLiteral("Other"), QStringLiteral("QZVAdmin"));
    // Opening exclusively works only if the closed database and workspace left nothing of the file
    // open.
    DatabasePtr exclusive = other.OpenDatabase(path, true);
    EXPECT_EQ(exclusive->OpenRecordset(QStringLiteral("SELECT count(*) FROM KLIENCI"), dbOpenSnapshot)->Fields(0).Value().toInt(), 3);
    exclusive->Close();
}

} // namespace
