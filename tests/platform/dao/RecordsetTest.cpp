/*
 * Tests Recordset behaviour against the fixture tables. It covers moving with BOF, EOF,
 * AbsolutePosition and bookmarks, field metadata, and edits through AddNew, Edit, Update, Delete
 * and CancelUpdate. It also covers value checks on assignment, the Find methods, read-only kinds
 * and lazy counting of a large result. The tests expect KLIENCI to hold Adamski, Bąk and Łukasik
 * with klient_id 1 to 3, and MERWASTY to hold three rows. Cases expecting error 0 expect the call
 * to succeed.
 */
#include "DaoFixture.h"

#include "platform/dao/DaoTypes.h"

#include <QDateTime>

using namespace dao;

using RecordsetTest = DaoFixture;

TEST_F(RecordsetTest, MovesOverRowsWithBofEofAndPositions) {
    auto rs = db->OpenRecordset(QStringLiteral("SELECT nazwa FROM KLIENCI ORDER BY klient_id"), dbOpenDynaset);
    EXPECT_FALSE(rs->BOF());
    EXPECT_EQ(rs->Fields(0).Value().toString(), QStringLiteral("Adamski"));
    rs->MoveNext();
    // Positions are zero-based, so the second row is at 1.
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    rs->MoveLast();
    // Field names match case-insensitively.
    EXPECT_EQ(rs->Fields(QStringLiteral("NAZWA")).Value().toString(), QStringLiteral("Łukasik"));
    EXPECT_EQ(rs->RecordCount(), 3);
    rs->MoveNext();
    EXPECT_TRUE(rs->EOF_());
    // Past EOF, moving forward again and reading a field both raise errNoCurrentRecord.
    EXPECT_EQ(ErrorOf([&] { rs->MoveNext(); }), errNoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { rs->Fields(0).Value(); }), errNoCurrentRecord);
    // From EOF, MovePrevious lands on the last row, at position 2.
    rs->MovePrevious();
    EXPECT_EQ(rs->AbsolutePosition(), 2);
    rs->MoveFirst();
    rs->MovePrevious();
    EXPECT_TRUE(rs->BOF());
    rs->SetAbsolutePosition(1);
    EXPECT_EQ(rs->Fields(0).Value().toString(), QStringLiteral("Bąk"));
    EXPECT_EQ(ErrorOf([&] { rs->Fields(QStringLiteral("brak")); }), errItemNotFound);
    // The recordset has one column, so index 5 is out of range.
    EXPECT_EQ(ErrorOf([&] { rs->Fields(5); }), errItemNotFound);

    // No client has id 0, so the result is empty: BOF and EOF are both set and moves fail.
    auto empty = db->OpenRecordset(QStringLiteral("SELECT * FROM KLIENCI WHERE klient_id = 0"));
    EXPECT_TRUE(empty->BOF());
    EXPECT_TRUE(empty->EOF_());
    EXPECT_EQ(empty->RecordCount(), 0);
    EXPECT_EQ(ErrorOf([&] { empty->MoveFirst(); }), errNoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { empty->MoveLast(); }), errNoCurrentRecord);
}

TEST_F(RecordsetTest, FieldsCarryDaoTypesSizesAndOrigins) {
    // Opened by table name with no type, the recordset is a table-type recordset.
    auto rs = db->OpenRecordset(QStringLiteral("KLIENCI"));
    EXPECT_EQ(rs->Type(), dbOpenTable);
    ASSERT_EQ(rs->FieldCount(), 8);
    struct Case {
        const char* name;
        int type;
        int size;
    };
    // Numeric sizes are in bytes. Text reports its declared length (nazwa 20), and a memo reports
    // 0.
    const Case cases[] = {{"klient_id", dbLong, 4}, {"nazwa", dbText, 20}, {"aktywny", dbBoolean, 1}, {"data_od", dbDate, 8},
                          {"rabat", dbCurrency, 8}, {"ilosc", dbInteger, 2}, {"licznik", dbLong, 4}, {"uwagi", dbMemo, 0}};
    for (const Case& c : cases) {
        Field& f = rs->Fields(QString::fromLatin1(c.name));
        EXPECT_EQ(f.Type(), c.type) << c.name;
        EXPECT_EQ(f.Size(), c.size) << c.name;
        EXPECT_EQ(f.SourceTable(), QStringLiteral("KLIENCI"));
        EXPECT_EQ(f.SourceField(), QString::fromLatin1(c.name));
    }
    EXPECT_TRUE(rs->Fields(QStringLiteral("klient_id")).Attributes() & dbAutoIncrField);
    EXPECT_FALSE(rs->Fields(QStringLiteral("licznik")).Attributes() & dbAutoIncrField);
    EXPECT_TRUE(rs->Fields(QStringLiteral("nazwa")).Required());
    // Column 2 is aktywny, since OrdinalPosition is zero-based. The first row's aktywny reads as
    // true.
    EXPECT_EQ(rs->Fields(2).Value(), QVariant(true));
    EXPECT_EQ(rs->Fields(2).OrdinalPosition(), 2);
}

// Nested joins in parentheses hold both tables' klient_id; the column chosen keeps its own name.
TEST_F(RecordsetTest, ColumnsThroughNestedJoinsKeepTheirNames) {
    auto rs = db->OpenRecordset(QStringLiteral("SELECT MERWASTY.klient_id, KLIENCI.nazwa FROM STALE INNER JOIN "
                                               "((KLIENCI INNER JOIN MERWASTY ON KLIENCI.klient_id = "
                                               "MERWASTY.klient_id)) ON 1 = 1 ORDER BY MERWASTY.merwast_id"),
                                dbOpenDynaset);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields(0).Name(), QStringLiteral("klient_id"));
    // The value is MERWASTY's klient_id for the first merwast_id, which is client 1.
    EXPECT_EQ(rs->Fields(QStringLiteral("klient_id")).Value().toInt(), 1);
}

TEST_F(RecordsetTest, AddNewEditDeleteWriteTheTableAndKeepBookmarks) {
    auto rs = db->OpenRecordset(QStringLiteral("KLIENCI"), dbOpenDynaset);
    // This is the bookmark of the first row. It is reused after AddNew and again for the Delete
    // below.
    const QByteArray first = rs->Bookmark();
    rs->AddNew();
    EXPECT_EQ(rs->EditMode(), dbEditAdd);
    rs->Fields(QStringLiteral("nazwa")).SetValue(QStringLiteral("Ćwik"));
    rs->Fields(QStringLiteral("data_od")).SetValue(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
    rs->Fields(QStringLiteral("aktywny")).SetValue(false);
    rs->Update();
    EXPECT_EQ(rs->Bookmark(), first); // the current row stays where it was
    // LastModified is the bookmark of the added row, which gets klient_id 4.
    rs->SetBookmark(rs->LastModified());
    EXPECT_EQ(rs->Fields(QStringLiteral("klient_id")).Value().toInt(), 4);
    EXPECT_EQ(rs->Fields(QStringLiteral("data_od")).Value().toDateTime(), QDateTime(QDate(2026, 12, 14), QTime(9, 30)));

    rs->Edit();
    rs->Fields(QStringLiteral("nazwa")).SetValue(QStringLiteral("Ćwikowa"));
    rs->Fields(QStringLiteral("ilosc")).SetValue(12.5); // rounds half to even
    rs->Update();
    auto check = db->OpenRecordset(QStringLiteral("SELECT nazwa, aktywny, data_od FROM KLIENCI WHERE klient_id = 4"));
    EXPECT_EQ(check->Fields(0).Value().toString(), QStringLiteral("Ćwikowa"));
    EXPECT_EQ(rs->Fields(QStringLiteral("ilosc")).Value(), QVariant(12));
    EXPECT_EQ(check->Fields(2).Value().toDateTime().toString(Qt::ISODate), QStringLiteral("2026-12-14T09:30:00"));
    // Dates are stored as "yyyy-MM-dd hh:mm:ss" text and false as 0, so a plain SQL comparison
    // finds the row.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM KLIENCI WHERE data_od = '2026-12-14 09:30:00' AND aktywny = 0")), 1);

    rs->SetBookmark(first);
    // After Delete the deleted row stays current but cannot be read until a move. MoveNext then
    // goes to Bąk, the row after it.
    rs->Delete();
    EXPECT_EQ(ErrorOf([&] { rs->Fields(0).Value(); }), 3167);
    rs->MoveNext();
    EXPECT_EQ(rs->Fields(QStringLiteral("nazwa")).Value().toString(), QStringLiteral("Bąk"));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM KLIENCI WHERE klient_id = 1")), 0);
    // With no Edit or AddNew pending, both Update and field assignment raise errUpdateWithoutEdit.
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), errUpdateWithoutEdit);
    EXPECT_EQ(ErrorOf([&] { rs->Fields(0).SetValue(1); }), errUpdateWithoutEdit);
    // A bookmark this recordset did not make is refused.
    EXPECT_EQ(ErrorOf([&] { rs->SetBookmark(QByteArrayLiteral("x")); }), 3159);
}

TEST_F(RecordsetTest, CancelUpdateLeavesTheRowAlone) {
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM KLIENCI WHERE klient_id = 2"));
    rs->Edit();
    rs->Fields(QStringLiteral("nazwa")).SetValue(QStringLiteral("Zmieniony"));
    // CancelUpdate drops the edit buffer, so the field shows the stored value again. Requery
    // confirms that nothing was written.
    rs->CancelUpdate();
    EXPECT_EQ(rs->EditMode(), dbEditNone);
    EXPECT_EQ(rs->Fields(QStringLiteral("nazwa")).Value().toString(), QStringLiteral("Bąk"));
    rs->Requery();
    EXPECT_EQ(rs->Fields(QStringLiteral("nazwa")).Value().toString(), QStringLiteral("Bąk"));
}

TEST_F(RecordsetTest, ValuesAreCheckedWhenAssigned) {
    auto rs = db->OpenRecordset(QStringLiteral("KLIENCI"));
    rs->Edit();
    struct Case {
        const char* field;
        QVariant value;
        int error;
    };
    // The ranges traced are: ilosc takes -32768 to 32767, licznik goes up to 2147483647, nazwa
    // takes up to 20 characters and the memo takes 5000. Values are checked on SetValue, before
    // any Update.
    const Case cases[] = {
        {"ilosc", 32767, 0},           {"ilosc", 32768, errOverflow},  {"ilosc", -32769, errOverflow},
        {"licznik", 2147483647.0, 0},  {"licznik", 2147483648.0, errOverflow},
        {"nazwa", QString(20, u'x'), 0}, {"nazwa", QString(21, u'x'), errFieldTooLong},
        {"uwagi", QString(5000, u'x'), 0}, {"data_od", QStringLiteral("nie data"), 3421},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf([&] { rs->Fields(QString::fromLatin1(c.field)).SetValue(c.value); }), c.error) << c.field;
    // Discards the edit, so none of the accepted test values reach the row.
    rs->CancelUpdate();

    rs->Edit();
    // A time alone is stored on 1899-12-30. rabat is currency, so 12.34567 is rounded to four
    // decimals, 12.3457, and stored as a real.
    rs->Fields(QStringLiteral("data_od")).SetValue(QTime(7, 5, 3));
    rs->Fields(QStringLiteral("rabat")).SetValue(12.34567);
    rs->Update();
    auto stored = db->OpenRecordset(QStringLiteral("SELECT data_od, rabat FROM KLIENCI WHERE klient_id = 1"));
    // aktywny was not assigned here, so the -1 is row 1's existing true value.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM KLIENCI WHERE data_od = '1899-12-30 07:05:03' AND aktywny = -1")), 1);
    EXPECT_EQ(stored->Fields(0).Value().toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(7, 5, 3)));
    EXPECT_EQ(RawText("SELECT typeof(rabat) FROM KLIENCI WHERE klient_id = 1"), QStringLiteral("real"));
    EXPECT_DOUBLE_EQ(stored->Fields(1).Value().toDouble(), 12.3457);
}

// The text a recordset was opened from may end in ";" (and blanks): no part of the query Find wraps.
TEST_F(RecordsetTest, FindWalksTheRowsByCriteria) {
    for (const char* end : {"", ";", " ;\r\n"}) {
        SCOPED_TRACE(end);
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM MERWASTY ORDER BY merwast_id") + QString::fromLatin1(end),
                                    dbOpenDynaset);
        rs->FindFirst(QStringLiteral("klient_id = 1"));
        EXPECT_FALSE(rs->NoMatch());
        EXPECT_EQ(rs->Fields(QStringLiteral("numer")).Value().toString(), QStringLiteral("U/1"));
        rs->FindNext(QStringLiteral("klient_id = 1"));
        EXPECT_EQ(rs->Fields(QStringLiteral("numer")).Value().toString(), QStringLiteral("U/2"));
        // With no further match NoMatch is set, and the current row stays on U/2.
        rs->FindNext(QStringLiteral("klient_id = 1"));
        EXPECT_TRUE(rs->NoMatch());
        EXPECT_EQ(rs->Fields(QStringLiteral("numer")).Value().toString(), QStringLiteral("U/2"));
        // FindLast searches from the last row backwards and stops on U/2.
        rs->FindLast(QStringLiteral("miejsce LIKE 'A%'"));
        EXPECT_EQ(rs->Fields(QStringLiteral("numer")).Value().toString(), QStringLiteral("U/2"));
        rs->FindPrevious(QStringLiteral("klient_id = 1"));
        EXPECT_EQ(rs->Fields(QStringLiteral("numer")).Value().toString(), QStringLiteral("U/1"));
    }

    auto table = db->OpenRecordset(QStringLiteral("KLIENCI"));
    // A lower-case ł still finds Łukasik, so text comparison in Find ignores case beyond ASCII.
    table->FindFirst(QStringLiteral("nazwa = 'łukasik'"));
    EXPECT_FALSE(table->NoMatch());
    EXPECT_EQ(table->Fields(QStringLiteral("klient_id")).Value().toInt(), 3);
}

TEST_F(RecordsetTest, SnapshotsAndReadOnlyOptionsRefuseEdits) {
    // Each pair is a recordset type with its options. None of them allows edits, and Edit raises
    // 3027.
    const std::pair<int, int> kinds[] = {{dbOpenSnapshot, 0}, {dbOpenDynaset, dbSQLPassThrough}, {dbOpenForwardOnly, 0}};
    for (auto [type, options] : kinds) {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM KLIENCI"), type, options);
        EXPECT_FALSE(rs->Updatable());
        EXPECT_EQ(ErrorOf([&] { rs->Edit(); }), 3027);
    }
    auto forward = db->OpenRecordset(QStringLiteral("SELECT * FROM KLIENCI"), dbOpenForwardOnly);
    // A forward-only recordset can move on but not back.
    forward->MoveNext();
    EXPECT_EQ(ErrorOf([&] { forward->MovePrevious(); }), 3219);
}

TEST_F(RecordsetTest, LargeQueryOpensLazilyAndCountsExactlyAfterMoveLast) {
    // Build runs the statement against the database at path, adding 100000 MERWASTY rows for
    // klient_id 2, numbered N1 to N100000.
    Build(path, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                "INSERT INTO MERWASTY (klient_id, numer) SELECT 2, 'N' || i FROM n");
    // The update touches every new row, so RecordsAffected counts all 100000.
    db->Execute(QStringLiteral("UPDATE MERWASTY SET numer = numer WHERE klient_id = 2"), dbFailOnError);
    EXPECT_EQ(db->RecordsAffected(), 100000);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM MERWASTY ORDER BY merwast_id"), dbOpenSnapshot);
    // Before MoveLast the count covers only the rows read so far, which is under 100.
    EXPECT_LT(rs->RecordCount(), 100);
    rs->MoveLast();
    // The full count is the 100000 new rows plus the 3 fixture rows.
    EXPECT_EQ(rs->RecordCount(), 100003);
    EXPECT_EQ(rs->Fields(QStringLiteral("numer")).Value().toString(), QStringLiteral("N100000"));
}
