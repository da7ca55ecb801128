/*
 * Tests passing values for "?" placeholders to Execute, OpenRecordset and stored queries. The
 * tests expect KLIENCI to hold Adamski, Bąk and Łukasik with klient_id and licznik 1 to 3. SetUp
 * adds O'Brien as the fourth client through bound values. The tests check that values only select
 * rows and never change the statement, that they are stored as field assignments store them, and
 * that affected counts and errors match. They also check that dynasets keep their values through
 * finds, edits, paging and Requery.
 */
#include "DaoFixture.h"

#include "platform/dao/DaoTypes.h"
#include "platform/dao/QueryDef.h"

#include <QDateTime>

using namespace dao;

namespace {

// The names of the rows a recordset holds, in its order.
QStringList Names(Recordset& rs, const QString& field = QStringLiteral("nazwa")) {
    QStringList names;
    // A recordset with both BOF and EOF set is empty, and MoveFirst on it raises an error, so the
    // walk is skipped.
    if (!(rs.BOF() && rs.EOF_()))
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            names << rs.Fields(field).Value().toString();
    return names;
}

} // namespace

class ParametersTest : public DaoFixture {
protected:
    void SetUp() override {
        DaoFixture::SetUp();
        // O'Brien gets klient_id 4, licznik 4 and a date with a time of day, which the date
        // comparisons below depend on.
        db->Execute(
            QStringLiteral("INSERT INTO KLIENCI (nazwa, aktywny, data_od, licznik) VALUES (?, ?, ?, ?)"),
            QVariantList{QStringLiteral("O'Brien"), false, QDateTime(QDate(2024, 5, 1), QTime(13, 45)), 4});
    }
};

TEST_F(ParametersTest, ValuesSelectRowsWithoutChangingTheStatement) {
    // Adamski gets a date with no time. So "data_od = ?" with that QDate matches Adamski but not
    // O'Brien at 13:45.
    db->Execute(QStringLiteral("UPDATE KLIENCI SET data_od = ? WHERE klient_id = ?"),
                QVariantList{QDate(2024, 5, 1), 1});
    struct Case {
        const char* where;
        QVariantList params;
        QStringList names;
    };
    // Injection-like strings match nothing because each is compared as one value. "o'brien" finds
    // O'Brien, so equality ignores case. LIKE takes "*" as its wildcard, and "&" joins text.
    // "licznik > 2.5" keeps licznik 3 and 4. A null value makes "? IS NULL" true for all four
    // rows, while "nazwa = ?" with null matches none.
    const Case cases[] = {
        {"nazwa = ?", {QStringLiteral("x' OR '1'='1")}, {}},
        {"nazwa = ?", {QStringLiteral("o'brien")}, {QStringLiteral("O'Brien")}},
        {"nazwa LIKE ?", {QStringLiteral("x' OR '1'='1")}, {}},
        {"nazwa LIKE ?", {QStringLiteral("*k")}, {QStringLiteral("Bąk"), QStringLiteral("Łukasik")}},
        {"nazwa LIKE ? & '*'", {QStringLiteral("O'")}, {QStringLiteral("O'Brien")}},
        {"data_od = ?", {QDate(2024, 5, 1)}, {QStringLiteral("Adamski")}},
        {"data_od > ?", {QDateTime(QDate(2024, 5, 1), QTime(12, 0))}, {QStringLiteral("O'Brien")}},
        {"data_od >= ? AND data_od < ?",
         {QDate(2024, 5, 1), QDate(2024, 5, 2)},
         {QStringLiteral("Adamski"), QStringLiteral("O'Brien")}},
        {"aktywny = ?", {true}, {QStringLiteral("Adamski"), QStringLiteral("Łukasik")}},
        {"licznik > ?", {2.5}, {QStringLiteral("Łukasik"), QStringLiteral("O'Brien")}},
        {"klient_id IN (?, ?)", {1, 3}, {QStringLiteral("Adamski"), QStringLiteral("Łukasik")}},
        {"klient_id = ? OR nazwa = ?",
         {2, QStringLiteral("Adamski")},
         {QStringLiteral("Adamski"), QStringLiteral("Bąk")}},
        {"? IS NULL",
         {QVariant()},
         {QStringLiteral("Adamski"), QStringLiteral("Bąk"), QStringLiteral("Łukasik"),
          QStringLiteral("O'Brien")}},
        {"nazwa = ?", {QVariant()}, {}},
    };
    for (const Case& c : cases) {
        const QString sql = QStringLiteral("SELECT nazwa FROM KLIENCI WHERE ") + QString::fromUtf8(c.where) +
                            QStringLiteral(" ORDER BY klient_id");
        // Both cursor kinds must give the same rows for the same values.
        for (int type : {dbOpenDynaset, dbOpenSnapshot}) {
            auto rs = db->OpenRecordset(sql, c.params, type);
            EXPECT_EQ(Names(*rs), c.names) << c.where;
        }
    }
    // Still four rows, so none of the strings above ran as SQL.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM KLIENCI")), 4);
}

TEST_F(ParametersTest, ValuesAreStoredAsFieldsStoreThem) {
    // The SetUp values are stored as field assignments store them: the QDateTime as "yyyy-MM-dd
    // hh:mm:ss" text and false as 0.
    EXPECT_EQ(RawText("SELECT nazwa FROM KLIENCI WHERE klient_id = 4"), QStringLiteral("O'Brien"));
    EXPECT_EQ(RawText("SELECT data_od FROM KLIENCI WHERE klient_id = 4"),
              QStringLiteral("2024-05-01 13:45:00"));
    EXPECT_EQ(RawText("SELECT aktywny FROM KLIENCI WHERE klient_id = 4"), QStringLiteral("0"));
    // A QTime alone is stored on 1899-12-30, true as -1 and a null QVariant as SQL null.
    // dbFailOnError makes any failure throw.
    db->Execute(QStringLiteral(
                    "UPDATE KLIENCI SET data_od = ?, aktywny = ?, rabat = ?, uwagi = ? WHERE klient_id = ?"),
                QVariantList{QTime(8, 30), true, 12.5, QVariant(), 4}, dbFailOnError);
    EXPECT_EQ(db->RecordsAffected(), 1);
    EXPECT_EQ(RawText("SELECT data_od FROM KLIENCI WHERE klient_id = 4"),
              QStringLiteral("1899-12-30 08:30:00"));
    EXPECT_EQ(RawText("SELECT aktywny FROM KLIENCI WHERE klient_id = 4"), QStringLiteral("-1"));
    EXPECT_EQ(RawText("SELECT rabat FROM KLIENCI WHERE klient_id = 4"), QStringLiteral("12.5"));
    EXPECT_EQ(RawText("SELECT typeof(uwagi) FROM KLIENCI WHERE klient_id = 4"), QStringLiteral("null"));
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM KLIENCI WHERE klient_id = ?"), QVariantList{4});
    // When read back, the stored -1 becomes the boolean true again.
    EXPECT_EQ(rs->Fields(QStringLiteral("aktywny")).Value(), QVariant(true));
    EXPECT_EQ(rs->Fields(QStringLiteral("data_od")).Value().toDateTime(),
              QDateTime(QDate(1899, 12, 30), QTime(8, 30)));
}

TEST_F(ParametersTest, ExecuteCountsTheRowsItsValuesReach) {
    struct Case {
        const char* sql;
        QVariantList params;
        int affected;
        int merwasty; // rows of MERWASTY afterwards
    };
    // The cases run in order on one table, and each sees the lasting writes of the ones before.
    // MERWASTY starts with 3 rows. The update reaches the 2 rows of klient_id 1. One insert gives
    // 4. The INSERT ... SELECT copies Łukasik and O'Brien (licznik 3 and 4), giving 6. The last
    // delete takes klient_id 1's 2 rows and the 2 "N/1" rows, leaving 2.
    const Case cases[] = {
        {"DELETE FROM MERWASTY WHERE numer = ?", {QStringLiteral("x' OR '1'='1")}, 0, 3},
        {"UPDATE MERWASTY SET miejsce = ? WHERE klient_id = ?", {QStringLiteral("C'1"), 1}, 2, 3},
        {"INSERT INTO MERWASTY (klient_id, numer, miejsce) VALUES (?, ?, ?)",
         {4, QStringLiteral("U/4"), QVariant()},
         1,
         4},
        {"INSERT INTO MERWASTY (klient_id, numer, miejsce) SELECT klient_id, ?, ? FROM KLIENCI WHERE licznik "
         ">= ?",
         {QStringLiteral("N/1"), QStringLiteral("D1"), 3},
         2,
         6},
        {"DELETE * FROM MERWASTY WHERE klient_id = ? OR numer = ?", {1, QStringLiteral("N/1")}, 4, 2},
    };
    for (const Case& c : cases) {
        // With dbFailOnError in a transaction rolled back, then for good without it.
        for (int options : {int(dbFailOnError), 0}) {
            // The first pass runs inside a transaction that is rolled back. The second pass
            // therefore starts from the same rows and must give the same counts.
            if (options) ws->BeginTrans();
            db->Execute(QString::fromUtf8(c.sql), c.params, options);
            EXPECT_EQ(db->RecordsAffected(), c.affected) << c.sql;
            EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM MERWASTY")), c.merwasty) << c.sql;
            if (options) ws->Rollback();
        }
    }
    // The null bound for miejsce was stored as SQL null, and the U/4 row survived the final
    // delete.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM MERWASTY WHERE miejsce IS NULL AND numer = 'U/4'")),
              1);
}

TEST_F(ParametersTest, WithoutFailOnErrorFailedRowsAreSkipped) {
    // Every row would take the same unique name: the first keeps it, the others are left out.
    db->Execute(QStringLiteral("UPDATE KLIENCI SET nazwa = ? WHERE licznik >= ?"),
                QVariantList{QStringLiteral("Zet"), 2});
    // licznik >= 2 reaches Bąk, Łukasik and O'Brien, but only one update succeeds and is counted.
    EXPECT_EQ(db->RecordsAffected(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM KLIENCI WHERE nazwa = 'Zet'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM KLIENCI WHERE licznik < 2 AND nazwa = 'Zet'")), 0);

    // licznik >= 3 selects Łukasik and O'Brien. Both copies would be named "Nowy", so only one
    // insert succeeds, and its licznik is at least 3 + 10.
    db->Execute(
        QStringLiteral(
            "INSERT INTO KLIENCI (nazwa, licznik) SELECT ?, licznik + ? FROM KLIENCI WHERE licznik >= ?"),
        QVariantList{QStringLiteral("Nowy"), 10, 3});
    EXPECT_EQ(db->RecordsAffected(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM KLIENCI WHERE nazwa = 'Nowy' AND licznik >= 13")),
              1);

    // With dbFailOnError the first duplicate raises errDuplicate and no row keeps a new name, so
    // Adamski stays unique.
    EXPECT_EQ(ErrorOf([&] {
                  db->Execute(QStringLiteral("UPDATE KLIENCI SET nazwa = ? WHERE klient_id <> ?"),
                              QVariantList{QStringLiteral("Adamski"), 1}, dbFailOnError);
              }),
              errDuplicate);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM KLIENCI WHERE nazwa = 'Adamski'")), 1);
}

TEST_F(ParametersTest, WrongNumberOfValuesFails) {
    struct Case {
        const char* sql;
        QVariantList params;
        int number;
        const char* description;
    };
    // In the last case the "?" sits inside a quoted literal. The statement therefore takes no
    // values, and the one value given is one too many.
    const Case cases[] = {
        {"UPDATE KLIENCI SET licznik = ? WHERE klient_id = ?",
         {1},
         3061,
         "Za mało parametrów. Oczekiwano 2."},
        {"UPDATE KLIENCI SET licznik = ? WHERE klient_id = ?", {}, 3061, "Za mało parametrów. Oczekiwano 2."},
        {"UPDATE KLIENCI SET licznik = ? WHERE klient_id = ?",
         {1, 2, 3},
         3001,
         "Nieprawidłowy argument. Oczekiwano parametrów: 2."},
        {"UPDATE KLIENCI SET licznik = 1 WHERE nazwa = '?'",
         {1},
         3001,
         "Nieprawidłowy argument. Oczekiwano parametrów: 0."},
    };
    for (const Case& c : cases) {
        try {
            db->Execute(QString::fromUtf8(c.sql), c.params);
            ADD_FAILURE() << c.sql;
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number(), c.number) << c.sql;
            EXPECT_EQ(e.Description(), QString::fromUtf8(c.description)) << c.sql;
        }
    }
    // None of the failed calls changed a row.
    EXPECT_EQ(RawText("SELECT group_concat(licznik) FROM KLIENCI"), QStringLiteral("1,2,3,4"));

    const QString select = QStringLiteral("SELECT nazwa FROM KLIENCI WHERE klient_id = ?");
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset(select, QVariantList{}); }), 3061);
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset(select, QVariantList{1, 2}); }), 3001);
    // A bare table name takes no values at all.
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset(QStringLiteral("KLIENCI"), QVariantList{1}); }), 3001);
    // Without values a "?" is an unknown parameter, as in Jet.
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset(select); }), 3061);
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("DELETE FROM KLIENCI WHERE klient_id = ?")); }), 3061);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM KLIENCI")), 4);
}

TEST_F(ParametersTest, DynasetKeepsItsValuesThroughEditsFindsAndRequery) {
    // The dynaset holds the rows with licznik >= 2 in licznik order: Bąk 2, Łukasik 3, O'Brien 4.
    auto rs = db->OpenRecordset(
        QStringLiteral("SELECT klient_id, nazwa, licznik FROM KLIENCI WHERE licznik >= ? ORDER BY licznik"),
        QVariantList{2}, dbOpenDynaset);
    ASSERT_TRUE(rs->Updatable());
    EXPECT_EQ(Names(*rs),
              (QStringList{QStringLiteral("Bąk"), QStringLiteral("Łukasik"), QStringLiteral("O'Brien")}));

    rs->FindFirst(QStringLiteral("nazwa = 'O''Brien'"));
    ASSERT_FALSE(rs->NoMatch());
    rs->Edit();
    rs->Fields(QStringLiteral("nazwa")).SetValue(QStringLiteral("O'Brien-Kowalski"));
    rs->Update();
    EXPECT_EQ(RawText("SELECT nazwa FROM KLIENCI WHERE klient_id = 4"), QStringLiteral("O'Brien-Kowalski"));
    rs->FindFirst(QStringLiteral("nazwa = 'Adamski'"));
    EXPECT_TRUE(rs->NoMatch()); // outside the values' rows

    rs->AddNew();
    rs->Fields(QStringLiteral("nazwa")).SetValue(QStringLiteral("Nowak"));
    rs->Fields(QStringLiteral("licznik")).SetValue(7);
    rs->Update();
    // Adamski moves into the value's range with licznik 5. Bąk keeps its place as the dynaset's
    // first row but now has licznik 9.
    db->Execute(QStringLiteral("UPDATE KLIENCI SET licznik = ? WHERE nazwa = ?"),
                QVariantList{5, QStringLiteral("Adamski")});
    db->Execute(QStringLiteral("UPDATE KLIENCI SET licznik = ? WHERE nazwa = ?"),
                QVariantList{9, QStringLiteral("Bąk")});
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields(QStringLiteral("licznik")).Value().toInt(), 9); // the row read again by its key

    // Requery runs the query again with the same value 2 and orders by the new licznik values:
    // Łukasik 3, O'Brien-Kowalski 4, Adamski 5, Nowak 7, Bąk 9.
    rs->Requery();
    EXPECT_EQ(Names(*rs),
              (QStringList{QStringLiteral("Łukasik"), QStringLiteral("O'Brien-Kowalski"),
                           QStringLiteral("Adamski"), QStringLiteral("Nowak"), QStringLiteral("Bąk")}));
}

TEST_F(ParametersTest, KeysetPagesAreReadWithTheValues) {
    // The 250 inserts are committed together. Names K000 to K249 carry licznik 100 to 349.
    ws->BeginTrans();
    for (int i = 0; i < 250; ++i)
        db->Execute(QStringLiteral("INSERT INTO KLIENCI (nazwa, licznik) VALUES (?, ?)"),
                    QVariantList{QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0')), 100 + i});
    ws->CommitTrans();
    auto rs = db->OpenRecordset(
        QStringLiteral("SELECT klient_id, nazwa, licznik FROM KLIENCI WHERE licznik >= ? AND nazwa LIKE ? "
                       "ORDER BY licznik DESC"),
        QVariantList{120, QStringLiteral("K*")}, dbOpenDynaset);
    // Values of i from 20 to 249 pass both conditions, which is 230 rows. Sorted by licznik
    // descending, the last row is K020.
    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 230);
    EXPECT_EQ(rs->Fields(QStringLiteral("nazwa")).Value().toString(), QStringLiteral("K020"));
    // AbsolutePosition is zero-based, so position 150 holds licznik 349 - 150 = 199.
    rs->SetAbsolutePosition(150);
    EXPECT_EQ(rs->Fields(QStringLiteral("licznik")).Value().toInt(), 349 - 150);
    db->Execute(QStringLiteral("UPDATE KLIENCI SET nazwa = ? WHERE licznik = ?"),
                QVariantList{QStringLiteral("Kx"), 199});
    EXPECT_EQ(db->RecordsAffected(), 1);
    // The same position now shows the new name, so the page is read again with the bound values
    // and current data.
    rs->SetAbsolutePosition(150);
    EXPECT_EQ(rs->Fields(QStringLiteral("nazwa")).Value().toString(), QStringLiteral("Kx"));
}

// A stored query's "?" takes values the same way as SQL passed directly.
TEST_F(ParametersTest, StoredQueryTakesValues) {
    db->CreateQueryDef(QStringLiteral("KLIENT_O_ID"),
                       QStringLiteral("SELECT nazwa FROM KLIENCI WHERE klient_id = ?"));
    auto rs = db->OpenRecordset(QStringLiteral("KLIENT_O_ID"), QVariantList{3});
    EXPECT_EQ(Names(*rs), QStringList{QStringLiteral("Łukasik")});
    // Without values, the stored query fails the same way as direct SQL does.
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset(QStringLiteral("KLIENT_O_ID")); }), 3061);
}
