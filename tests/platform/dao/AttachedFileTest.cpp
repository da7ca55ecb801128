/*
 * Checks statements that reach a second database file through an IN clause naming its path. SetUp
 * builds that file beside the fixture's own, with the same schema and seed rows, in a folder whose
 * name holds an apostrophe and a blank. It also keeps the quoted IN suffix that the tests paste
 * into their SQL. Results are read back both through the fixture's connection and through a
 * separate open of the other file, including across workspace transactions.
 */
#include "DaoFixture.h"

#include "platform/dao/Database.h"
#include "platform/dao/DaoTypes.h"

#include <QDir>
#include <QFile>

// Statements reading and writing another database file through "IN 'file'".
class AttachedFileTest : public DaoFixture {
protected:
    // In the IN suffix each apostrophe of the path is doubled, as an SQL string literal needs: the
    // folder part appears as 'dane O''Brien' inside the quotes.
    void SetUp() override {
        DaoFixture::SetUp();
        const QString folder = dir.filePath(QStringLiteral("dane O'Brien"));
        QDir().mkpath(folder);
        other = folder + QStringLiteral("/inna baza.mdb");
        Build(other, Schema);
        in = QStringLiteral(" IN '") + QString(other).replace(QLatin1Char('\''), QStringLiteral("''")) +
             QStringLiteral("'");
    }

    // Opens the other file anew through the same workspace and closes it before returning, so the
    // count shows what is stored there. The table name is pasted in unquoted.
    int OtherCount(const char* table) {
        dao::DatabasePtr o = ws->OpenDatabase(other);
        auto rs = o->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table), dao::dbOpenSnapshot);
        const int n = rs->Fields(0).Value().toInt();
        rs->Close();
        o->Close();
        return n;
    }

    QString other;
    QString in;
};

TEST_F(AttachedFileTest, RowsComeFromAndGoIntoAFileWhosePathHoldsAnApostropheAndBlanks) {
    // With the local table emptied, every row counted next must come from the other file's three
    // seed rows.
    db->Execute(QStringLiteral("DELETE FROM MERWASTY"), dao::dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO MERWASTY SELECT * FROM MERWASTY") + in, dao::dbFailOnError);
    EXPECT_EQ(db->RecordsAffected(), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM MERWASTY WHERE numer LIKE 'U/*'")), 3);
    db->Execute(QStringLiteral("INSERT INTO STALE") + in + QStringLiteral(" SELECT * FROM STALE"), dao::dbFailOnError);
    EXPECT_EQ(OtherCount("STALE"), 2);
}

TEST_F(AttachedFileTest, ATransactionKeepsTheFileAttachedAndCommitsOrRollsBackBoth) {
    ws->BeginTrans();
    db->Execute(QStringLiteral("INSERT INTO STALE SELECT * FROM STALE") + in, dao::dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO STALE") + in + QStringLiteral(" SELECT * FROM STALE"), dao::dbFailOnError);
    // Rollback must undo the writes into both files, leaving each with its one seed row.
    ws->Rollback();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STALE")), 1);
    EXPECT_EQ(OtherCount("STALE"), 1);

    ws->BeginTrans();
    db->Execute(QStringLiteral("INSERT INTO STALE SELECT * FROM STALE") + in, dao::dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO STALE SELECT * FROM STALE") + in, dao::dbFailOnError);
    ws->CommitTrans();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STALE")), 3);
    // After the transaction the next statement through IN finds the file attached afresh.
    db->Execute(QStringLiteral("DELETE FROM STALE") + in, dao::dbFailOnError);
    EXPECT_EQ(OtherCount("STALE"), 0);
}

TEST_F(AttachedFileTest, AMissingFileIsNotFoundAndNotCreated) {
    const QString missing = dir.filePath(QStringLiteral("brak.mdb"));
    EXPECT_EQ(ErrorOf([&] {
                  db->Execute(QStringLiteral("INSERT INTO STALE SELECT * FROM STALE IN '") + missing + QStringLiteral("'"),
                              dao::dbFailOnError);
              }),
              3024);
    EXPECT_FALSE(QFile::exists(missing));
}
