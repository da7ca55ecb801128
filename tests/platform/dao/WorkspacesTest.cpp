/*
 * Tests the engine's registry of workspaces and what a database keeps from its opening. It covers
 * lookup by name, the connect string, closing every workspace at once and the counter of other
 * connections' commits.
 */
#include "DaoFixture.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoTypes.h"

using namespace dao;

using WorkspacesTest = DaoFixture;

TEST_F(WorkspacesTest, AnOpenWorkspaceIsFoundByNameAndAMissingOneIsAbsent) {
    // Lookup by "test" returns the fixture's own workspace object.
    EXPECT_EQ(DBEngine::Workspaces(QStringLiteral("test")).get(), ws.get());
    EXPECT_EQ(DBEngine::Workspaces(QStringLiteral("JanusWorkspace")), nullptr);
    // The default workspace is found under #Default Workspace# and is the same object that
    // DefaultWorkspace returns.
    EXPECT_EQ(&*DBEngine::Workspaces(QStringLiteral("#Default Workspace#")), &DBEngine::DefaultWorkspace());
    ws->Close();
    // Once closed, the workspace is no longer found by name.
    EXPECT_EQ(DBEngine::Workspaces(QStringLiteral("Test")), nullptr);
}

TEST_F(WorkspacesTest, ADatabaseKeepsTheConnectStringItWasOpenedWith) {
    EXPECT_EQ(db->Connect(), QString());
    // Appending ";" to the empty connect string gives exactly ";", and the second database reports
    // that string back.
    DatabasePtr second = ws->OpenDatabase(path, false, false, db->Connect() + QStringLiteral(";"));
    EXPECT_EQ(second->Connect(), QStringLiteral(";"));
}

TEST_F(WorkspacesTest, ClosingAllRollsBackEveryTransactionAndClosesEveryConnection) {
    SqliteWorkspace other(QStringLiteral("JanusWorkspace"), QStringLiteral("QZVAdmin"));
    DatabasePtr otherDb = other.OpenDatabase(path);
    ws->BeginTrans();
    db->Execute(QStringLiteral("INSERT INTO MERWASTY (klient_id, numer) VALUES (1, 'X1')"), dbFailOnError);
    other.BeginTrans();
    other.BeginTrans();

    // One call ends both workspaces, including other at level 2.
    DBEngine::CloseAllWorkspaces();

    EXPECT_EQ(ws->TransactionLevel(), 0);
    EXPECT_EQ(other.TransactionLevel(), 0);
    // Closed connections refuse work with 3420, whether through Execute or OpenRecordset.
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("DELETE FROM STALE")); }), 3420);
    EXPECT_EQ(ErrorOf([&] { otherDb->OpenRecordset(QStringLiteral("STALE")); }), 3420);
    // X1 was rolled back, so only the two earlier rows for klient 1 remain.
    EXPECT_EQ(RawText("SELECT count(*) FROM MERWASTY WHERE klient_id = 1"), QStringLiteral("2"));
}

TEST_F(WorkspacesTest, TheOthersCommitVersionMovesWithAnotherConnectionsCommitOnly) {
    SqliteWorkspace other(QStringLiteral("JanusWorkspace"), QStringLiteral("QZVAdmin"));
    DatabasePtr otherDb = other.OpenDatabase(path);
    const quint64 start = db->OthersCommitVersion();
    EXPECT_NE(start, 0u);
    db->Execute(QStringLiteral("INSERT INTO MERWASTY (klient_id, numer) VALUES (1, 'V1')"), dbFailOnError);
    // The database's own commit does not move the counter. Only the other connection's write moves
    // it, and only once it is committed.
    EXPECT_EQ(db->OthersCommitVersion(), start);
    other.BeginTrans();
    otherDb->Execute(QStringLiteral("INSERT INTO MERWASTY (klient_id, numer) VALUES (1, 'V2')"), dbFailOnError);
    EXPECT_EQ(db->OthersCommitVersion(), start); // not yet committed
    other.CommitTrans();
    EXPECT_NE(db->OthersCommitVersion(), start);
}
