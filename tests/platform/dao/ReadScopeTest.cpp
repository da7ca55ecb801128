// A read scope holds one read transaction over its reads and leaves the connection as it found it.
#include "DaoFixture.h"

#include "platform/dao/DaoTypes.h"
#include "platform/dao/ReadScope.h"

using namespace dao;

namespace {

using ReadScopeTest = DaoFixture;

bool InTransaction(Database& database) { return sqlite3_get_autocommit(database.Handle()) == 0; }

TEST_F(ReadScopeTest, ReadsInOneTransactionThenTheConnectionIsAsBefore) {
    {
        const ReadScope scope(*db);
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM KLIENCI")), 3);
        EXPECT_TRUE(InTransaction(*db));
    }
    EXPECT_FALSE(InTransaction(*db));
    db->Execute(QStringLiteral("INSERT INTO KLIENCI (nazwa) VALUES ('Nowak')"), dbFailOnError);
    // Written at once: another connection sees it.
    SqliteWorkspace other(QStringLiteral("Other"), QStringLiteral("QZVAdmin"));
    DatabasePtr otherDb = other.OpenDatabase(path);
    EXPECT_EQ(otherDb->OpenRecordset(QStringLiteral("SELECT count(*) FROM KLIENCI"), dbOpenSnapshot)->Fields(0).Value().toInt(), 4);
}

TEST_F(ReadScopeTest, AWorkspaceTransactionStaysTheCallersOwn) {
    // Begun and written: the scope leaves it alone, the rollback undoes the write.
    ws->BeginTrans();
    db->Execute(QStringLiteral("INSERT INTO KLIENCI (nazwa) VALUES ('Nowak')"), dbFailOnError);
    {
        const ReadScope scope(*db);
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM KLIENCI")), 4);
    }
    EXPECT_TRUE(InTransaction(*db));
    ws->Rollback();
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM KLIENCI")), 3);

    // Begun but not yet written: the write after the scope still belongs to the transaction.
    ws->BeginTrans();
    {
        const ReadScope scope(*db);
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM KLIENCI")), 3);
    }
    db->Execute(QStringLiteral("INSERT INTO KLIENCI (nazwa) VALUES ('Nowak')"), dbFailOnError);
    ws->Rollback();
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM KLIENCI")), 3);
}

} // namespace
