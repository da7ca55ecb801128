/*
 * Tests that OpenSorted on a dynaset gives a recordset the database has ordered, keeping the
 * source's fields, bookmarks and writes. Column walks a recordset from MoveFirst to EOF_ and
 * collects one field as text, and each test compares such lists with the order it expects.
 */
#include "DaoFixture.h"

#include "platform/dao/DaoTypes.h"

using namespace dao;

namespace {

// Leaves the recordset at EOF. A Null value becomes "-", so it shows up in the list instead of as
// an empty string.
QStringList Column(Recordset& rs, const QString& name) {
    QStringList values;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
        const QVariant v = rs.Fields(name).Value();
        values << (v.isNull() ? QStringLiteral("-") : v.toString());
    }
    return values;
}

} // namespace

class SortedRecordsetTest : public DaoFixture {};

// The database sorts as a grid does: Null first ascending, No before Yes, Polish letters in place;
// fields, bookmarks and writes stay those of the recordset sorted.
TEST_F(SortedRecordsetTest, SortsInTheDatabaseWithTheSameFieldsAndBookmarks) {
    // Adds a row with Null flag and counter and one with 0 and 5. Together with the fixture's rows
    // this makes the five names the orders below expect.
    ASSERT_EQ(sqlite3_exec(db->Handle(),
                           "INSERT INTO KLIENCI (nazwa, aktywny, licznik) VALUES ('ćma', NULL, NULL), ('Cezary', 0, 5)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM KLIENCI"), dbOpenDynaset);
    // SortField takes a field index, so the asserts pin these indexes to their columns before the
    // sorts use them.
    const int nazwa = 1, aktywny = 2, licznik = 6;
    ASSERT_EQ(rs->Fields(nazwa).Name(), QStringLiteral("nazwa"));
    ASSERT_EQ(rs->Fields(aktywny).Name(), QStringLiteral("aktywny"));
    ASSERT_EQ(rs->Fields(licznik).Name(), QStringLiteral("licznik"));

    auto byName = rs->OpenSorted({SortField{nazwa, false}});
    ASSERT_TRUE(byName);
    EXPECT_EQ(Column(*byName, QStringLiteral("nazwa")),
              QStringList({"Adamski", "Bąk", "Cezary", "ćma", "Łukasik"}));
    auto down = rs->OpenSorted({SortField{nazwa, true}});
    EXPECT_EQ(Column(*down, QStringLiteral("nazwa")), QStringList({"Łukasik", "ćma", "Cezary", "Bąk", "Adamski"}));
    // Sorts by aktywny ascending and breaks ties by licznik descending. ćma, whose aktywny is
    // Null, comes first.
    auto byFlag = rs->OpenSorted({SortField{aktywny, false}, SortField{licznik, true}});
    EXPECT_EQ(Column(*byFlag, QStringLiteral("nazwa")), QStringList({"ćma", "Cezary", "Bąk", "Łukasik", "Adamski"}));
    // RecordCount is read after MoveLast, once every sorted row has been passed.
    byFlag->MoveLast();
    EXPECT_EQ(byFlag->RecordCount(), 5);

    ASSERT_EQ(byName->FieldCount(), rs->FieldCount());
    for (int f = 0; f < rs->FieldCount(); ++f) {
        EXPECT_EQ(byName->Fields(f).Name(), rs->Fields(f).Name());
        EXPECT_EQ(byName->Fields(f).Type(), rs->Fields(f).Type());
    }
    // A bookmark of the sorted rows finds the same record in the recordset sorted.
    byName->MoveFirst();
    // The sorted recordset now stands on its second row, Bąk, and that row's bookmark is set on
    // the unsorted recordset.
    byName->MoveNext();
    rs->SetBookmark(byName->Bookmark());
    EXPECT_EQ(rs->Fields(QStringLiteral("nazwa")).Value().toString(), QStringLiteral("Bąk"));

    // The edit goes through the sorted recordset while it still stands on Bąk. The raw read checks
    // that the value reached the table row with klient_id 2.
    byName->Edit();
    byName->Fields(QStringLiteral("licznik")).SetValue(42);
    byName->Update();
    EXPECT_EQ(RawText("SELECT licznik FROM KLIENCI WHERE klient_id = 2"), QStringLiteral("42"));
}

// Past the first page: every key comes with the one sorted read; pages are fetched by key.
TEST_F(SortedRecordsetTest, LongListsReadByKeyInTheSortedOrder) {
    // i*7 mod 450 for i from 1 to 450 hits each of 0 to 449 exactly once, because 7 and 450 share
    // no factor. So every number from N0000 to N0449 appears once, in a scattered order.
    ASSERT_EQ(sqlite3_exec(db->Handle(),
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 450) "
                           "INSERT INTO MERWASTY (klient_id, numer, miejsce) SELECT 2, printf('N%04d', (i * 7) % 450), 'P' FROM n",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM MERWASTY WHERE miejsce = 'P'"), dbOpenDynaset);
    // Sorting field 2 descending puts N(449 - p) at position p. Position 250 gives 449 - 250 =
    // 199, read as N0199.
    auto sorted = rs->OpenSorted({SortField{2, true}});
    ASSERT_EQ(sorted->Fields(2).Name(), QStringLiteral("numer"));
    sorted->MoveLast();
    EXPECT_EQ(sorted->RecordCount(), 450);
    // The positions cover both ends and rows 99 and 100, either side of the hundredth row.
    for (const int position : {0, 99, 100, 250, 449}) {
        sorted->SetAbsolutePosition(position);
        EXPECT_EQ(sorted->Fields(2).Value().toString(), QStringLiteral("N%1").arg(449 - position, 4, 10, QLatin1Char('0')));
    }
}
