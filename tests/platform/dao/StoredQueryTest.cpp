/*
 * Checks stored queries. It creates one over a join and a second over the first, reads their text
 * back, refuses a table's name, writes through a dynaset on the stacked query and finally removes
 * it. Edits to a joined row land in each field's own table, and an added row is found again
 * through LastModified.
 */
#include "DaoFixture.h"

#include "platform/dao/DaoTypes.h"
#include "platform/dao/StoredQueries.h"

using namespace dao;

using StoredQueryTest = DaoFixture;

TEST_F(StoredQueryTest, DynasetOverAJoinedStoredQueryWritesEachFieldToItsTable) {
    const QString jet = QStringLiteral("SELECT MERWASTY.merwast_id, MERWASTY.numer, MERWASTY.klient_id, KLIENCI.klient_id AS kid, "
                                       "KLIENCI.nazwa FROM MERWASTY INNER JOIN KLIENCI ON MERWASTY.klient_id = KLIENCI.klient_id");
    StoredQueries::Create(*db, QStringLiteral("V_MERWASTY"), jet);
    StoredQueries::Create(*db, QStringLiteral("V_MERWASTY_A"), QStringLiteral("SELECT * FROM V_MERWASTY WHERE numer <> 'U/3'"));
    // Lookup by name ignores case: the lowercase name returns the text stored under V_MERWASTY.
    EXPECT_EQ(StoredQueries::Text(*db, QStringLiteral("v_merwasty")), jet);
    // KLIENCI is already a table, so a query may not take its name.
    EXPECT_EQ(ErrorOf([&] { StoredQueries::Create(*db, QStringLiteral("KLIENCI"), jet); }), errObjectExists);

    auto rs = db->OpenRecordset(QStringLiteral("V_MERWASTY_A"), dbOpenDynaset);
    EXPECT_EQ(rs->Fields(QStringLiteral("nazwa")).SourceTable(), QStringLiteral("KLIENCI"));
    rs->Edit();
    rs->Fields(QStringLiteral("numer")).SetValue(QStringLiteral("U/1a"));
    rs->Fields(QStringLiteral("nazwa")).SetValue(QStringLiteral("Adamska"));
    rs->Update();
    // numer went to MERWASTY and nazwa to KLIENCI, both for the dynaset's first row, merwast_id 1
    // with klient 1.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM MERWASTY WHERE merwast_id = 1 AND numer = 'U/1a'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM KLIENCI WHERE klient_id = 1 AND nazwa = 'Adamska'")), 1);

    rs->AddNew();
    rs->Fields(QStringLiteral("numer")).SetValue(QStringLiteral("U/4"));
    rs->Fields(QStringLiteral("klient_id")).SetValue(3);
    rs->Update();
    // LastModified brings the recordset back to the added row so that its new key, 4, can be read.
    rs->SetBookmark(rs->LastModified());
    EXPECT_EQ(rs->Fields(QStringLiteral("merwast_id")).Value().toInt(), 4);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM MERWASTY WHERE numer = 'U/4' AND klient_id = 3")), 1);

    StoredQueries::Remove(*db, QStringLiteral("V_MERWASTY_A"));
    EXPECT_TRUE(StoredQueries::Text(*db, QStringLiteral("V_MERWASTY_A")).isNull());
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset(QStringLiteral("V_MERWASTY_A")); }), errNoSuchObject);
}
