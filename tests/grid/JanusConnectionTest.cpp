// The grid managers' common connection, an own workspace, and the fatal failure to connect.

#include "JanusFixture.h"

TEST_F(JanusTest, TheCommonConnectionIsOpenedOnceForAllLists) {
    List& first = OpenList(QStringLiteral("SELECT * FROM KLIENCI"), QStringLiteral("jgPierwsza"));
    List& second = OpenList(QStringLiteral("SELECT * FROM MERWASTY"), QStringLiteral("jgDruga"));

    // The common workspace and database sit in the modJanus globals; the first list creates them
    // and the second reuses them.
    ASSERT_NE(modJanus::wsJanus, nullptr);
    EXPECT_EQ(modJanus::wsJanus->Name(), QStringLiteral("JanusWorkspace"));
    EXPECT_EQ(modJanus::wsJanus->UserName(), QStringLiteral("QZVAdmin"));
    EXPECT_EQ(first.Janus->Workspace(), modJanus::wsJanus);
    EXPECT_EQ(second.Janus->Workspace(), modJanus::wsJanus);
    EXPECT_EQ(second.Janus->Database(), modJanus::dbJanus);
    const dao::DatabasePtr database = modJanus::dbJanus;
    // InitDB on a list that is already connected keeps the same database object.
    first.Janus->InitDB();
    EXPECT_EQ(first.Janus->Database(), database);
    EXPECT_EQ(first.Grid->RowCount(), Scalar(QStringLiteral("SELECT Count(*) FROM KLIENCI")).toInt());
    // MERWASTY holds 8 rows in the test database.
    EXPECT_EQ(second.Grid->RowCount(), 8);
}

TEST_F(JanusTest, AListWithAWorkspaceNameHasItsOwnConnectionClosedWithIt) {
    List& common = OpenList(QStringLiteral("SELECT * FROM KLIENCI"), QStringLiteral("jgWspolna"));
    List& own = NewList(QStringLiteral("jgSlownik"));
    // A workspace name gives the list its own connection instead of the common one.
    own.Janus->WorkSpaceName = QStringLiteral("dlgSlownik");
    own.Janus->Init(own.Grid);
    own.Janus->SetRecordSource(QStringLiteral("SELECT * FROM MERWASTY"));
    own.Janus->Refresh();
    ASSERT_NE(own.Janus->Workspace(), nullptr);
    EXPECT_EQ(own.Janus->Workspace()->Name(), QStringLiteral("dlgSlownik"));
    EXPECT_NE(own.Janus->Workspace(), modJanus::wsJanus);
    EXPECT_NE(own.Janus->Database(), modJanus::dbJanus);
    EXPECT_EQ(own.Grid->RowCount(), 8);
    const dao::DatabasePtr database = own.Janus->Database();
    own.Janus->InitDB(); // a second call changes nothing
    EXPECT_EQ(own.Janus->Database(), database);

    // Detaching the recordset and destroying the manager closes the list's own database, so
    // opening on it throws, while the common database keeps working.
    own.Grid->SetRecordset(nullptr);
    own.Janus.reset();

    EXPECT_ANY_THROW(database->OpenRecordset(QStringLiteral("SELECT * FROM KLIENCI"), dao::dbOpenSnapshot));
    common.Janus->Refresh(); // the common connection stays open
    EXPECT_EQ(common.Grid->RowCount(), Scalar(QStringLiteral("SELECT Count(*) FROM KLIENCI")).toInt());
    // Closing the list's own connection shows no message.
    EXPECT_TRUE(ui->Messages.isEmpty());
}

TEST_F(JanusTest, AFailingConnectionShowsTheFatalTextAndEndsTheProgram) {
    // A wrong password makes the connection fail during Init's refresh. The fatal text names the
    // Refresh routine and leaves the password out, the program is ended once, and the common
    // workspace stays unset.
    MainModule::strDBPassword = QStringLiteral("zle hasło");
    List& list = NewList();
    list.Janus->Init(list.Grid);

    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_TRUE(ui->Messages[0].Text.startsWith(QStringLiteral("Wystąpił nieoczekiwany błąd w module : jgTest.Refresh")));
    EXPECT_TRUE(ui->Messages[0].Text.contains(
        QStringLiteral("Błąd połączenia JanusGrid z bazą danych. Program kończy działanie !")));
    EXPECT_FALSE(ui->Messages[0].Text.contains(QStringLiteral("zle hasło")));
    EXPECT_EQ(ui->EndedPrograms.size(), 1);
    EXPECT_EQ(modJanus::wsJanus, nullptr);
    EXPECT_EQ(list.Janus->Database(), nullptr);
}

TEST_F(JanusTest, AMissingDatabaseFileAlsoEndsTheProgram) {
    // A path to a file that does not exist fails the same way.
    MainModule::strDBPath = Dir.filePath(QStringLiteral("brak.mdb"));
    List& list = NewList();
    list.Janus->Init(list.Grid);
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_TRUE(ui->Messages[0].Text.contains(QStringLiteral("Błąd połączenia JanusGrid z bazą danych.")));
    EXPECT_EQ(ui->EndedPrograms.size(), 1);
}
