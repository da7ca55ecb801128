/*
 * Checks the stored queries against a version 1.46 database filled with demo data. One test walks
 * every query, checking that each exposes at least the listed columns and returns some rows. The
 * others add a row that lacks related data and check how the views handle the missing joins. Each
 * test gets its own fixture, so inserts in one test never reach another.
 */
#include <gtest/gtest.h>


#include "SchemaFixture.h"
#include "schema/DemoData.h"
#include "schema/StoredQueries.h"

#include <QDate>
#include <QSet>

namespace {

// Column names are lowered so the expected lists can be written in lower case whatever case the
// query uses; the recordset is opened only to read its field names.
QSet<QString> Columns(dao::Database& db, const QString& source) {
    auto rs = db.OpenRecordset(source, dao::dbOpenSnapshot);
    QSet<QString> names;
    for (int i = 0; i < rs->FieldCount(); ++i)
        names << rs->Fields(i).Name().toLower();
    rs->Close();
    return names;
}

class DemoDatabase : public ::testing::Test {
protected:
    // A member initializer, so the database is in place before SetUp runs.
    SchemaFixture f{146};
    void SetUp() override { DemoData::Insert(QDate(2026, 3, 2)); }
};

} // namespace

TEST_F(DemoDatabase, EveryQueryReturnsItsColumns) {
    // Each list is a subset: extra columns in a query do not fail the test.
    const QMap<QString, QStringList> expected = {
        {"V_MERWASTY", {"merwast_id", "klient", "samochod_marka", "nip_nazwa"}},
        {"V_MERWASTY_LISTA", {"merwast_id", "numerk", "ilosc_suma", "nip_nazwa"}},
        {"V_MERWASTY_SUMY_ILOSCI", {"merwast_id", "ilosc_suma"}},
        {"V_TYPY_PRZEDMIOTOW", {"typ_przedmiotu_id", "opis", "uwagi"}},
        {"V_KLIENCI", {"klient_id", "nazwa_adres", "nip_nazwa", "pracownik"}},
        {"V_TERMINY", {"termin_id", "stanowisko_nazwa", "klient_nazwa", "merwast_nazwa", "odbior_data"}},
        {"V_PRAWA_WSZYSTKIE", {"typ_prawa_id", "nazwa", "sortkey", "pracownik_id", "dane"}},
        {"V_PRAWA_ISTNIEJACE", {"typ_prawa_id", "pracownik_id", "prawo_id", "wartosc"}},
        {"SLOW_MERWASTY", {"merwast_id", "numer", "klient_id"}},
        {"SLOW_KLIENCI", {"klient_id", "nip", "numer", "telefon1"}},
        {"SLOW_PRACOWNICY", {"pracownik_id", "dane"}},
        {"SLOW_STANOWISKA", {"stanowisko_id", "stanowisko_nazwa"}},
        {"SLOW_TYPOWE_UWAGI", {"typ_uwagi_id", "nazwa"}},
        {"SLOW_SAMOCHODY_MODELE", {"samochod_model_id", "nazwa", "typ"}},
        {"RAP_001", {"pozycja_id", "merwast_numer", "przedmiot", "opis_platnosci", "klient_telefon2"}},
        {"RAP_002", {"pozycja_id", "typ", "przedmiot", "merwast_id"}},
        {"V_POZYCJE", {"merwast_id", "typ_przedmiotu_id", "ilosc", "numer", "stan_bieznika", "uwagi",
                       "rok_produkcji", "opis"}},
        {"V_SAMOCHODY_MODELE", {"samochod_model_id", "opis"}},
        {"V_JANUS_WIDOKI_DOMYSLNE", {"user_id", "janus_nazwa", "janus_widok_id", "widok_nazwa", "wartoscmemo"}},
        {"V_JANUS_FILTRY_DOMYSLNE", {"janus_nazwa", "user_id", "janus_filtr_id"}},
    };
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QSet<QString> columns = Columns(*f.Database, it.key());
        for (const QString& c : it.value())
            EXPECT_TRUE(columns.contains(c)) << it.key().toStdString() << "." << c.toStdString();
        // A count above zero shows the demo data reaches every query, so an inner join that drops
        // all rows is caught as well as a missing column.
        EXPECT_GT(f.Scalar(QStringLiteral("SELECT Count(*) FROM ") + it.key()).toInt(), 0) << it.key().toStdString();
    }
}

TEST_F(DemoDatabase, ListShowsDepositsWithoutItemsOrCarModel) {
    // Deposit 100 gets no items and no car model, so the sum and the make must come out Null
    // rather than the row vanishing.
    f.Database->Execute(QStringLiteral("INSERT INTO MERWASTY (merwast_id, klient_id, numer) VALUES (100, 1, 'X')"), 128);
    auto rs = f.Database->OpenRecordset(QStringLiteral("SELECT * FROM V_MERWASTY_LISTA WHERE merwast_id = 100"),
                                        dao::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_TRUE(rs->Fields(QStringLiteral("ilosc_suma")).Value().isNull());
    EXPECT_TRUE(rs->Fields(QStringLiteral("samochod_marka")).Value().isNull());
    EXPECT_EQ(rs->Fields(QStringLiteral("numerK")).Value(), QStringLiteral("00001"));
    rs->Close();
    // Report 1 joins the items with inner joins: no rows for a deposit without items.
    EXPECT_EQ(f.Scalar(QStringLiteral("SELECT Count(*) FROM RAP_001 WHERE merwast_id = 100")).toInt(), 0);
    // For comparison, demo deposit 1 gives four report rows.
    EXPECT_EQ(f.Scalar(QStringLiteral("SELECT Count(*) FROM RAP_001 WHERE merwast_id = 1")).toInt(), 4);
}

TEST_F(DemoDatabase, AppointmentWithoutClientDepositOrStation) {
    // Only date, time and length are set, leaving the client, deposit and station references
    // empty.
    f.Database->Execute(QStringLiteral("INSERT INTO TERMINY (termin_id, data, godzina, dlugosc) VALUES (500, "
                                       "#2026-03-05#, #10:00#, 15)"),
                        128);
    auto rs = f.Database->OpenRecordset(QStringLiteral("SELECT * FROM V_TERMINY WHERE termin_id = 500"),
                                        dao::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF_());
    // The two names are expected as empty text while the station name stays Null, so the test pins
    // two different outcomes for a missing join.
    EXPECT_EQ(rs->Fields(QStringLiteral("klient_nazwa")).Value(), QStringLiteral(""));
    EXPECT_EQ(rs->Fields(QStringLiteral("merwast_nazwa")).Value(), QStringLiteral(""));
    EXPECT_TRUE(rs->Fields(QStringLiteral("stanowisko_nazwa")).Value().isNull());
    rs->Close();
}

TEST_F(DemoDatabase, RightsListHasEveryKindEvenWithoutRows) {
    // Employee 9 has no rights rows at all; the view must still list one row per kind of right,
    // four in this data, each with a Null value.
    f.Database->Execute(QStringLiteral("INSERT INTO PRACOWNICY (pracownik_id, dane, haslo) VALUES (9, 'Nowy', 'x')"),
                        128);
    EXPECT_EQ(f.Scalar(QStringLiteral("SELECT Count(*) FROM V_PRAWA_ISTNIEJACE WHERE pracownik_id = 9")).toInt(), 4);
    EXPECT_EQ(
        f.Scalar(QStringLiteral("SELECT Count(*) FROM V_PRAWA_ISTNIEJACE WHERE pracownik_id = 9 AND wartosc Is Null"))
            .toInt(),
        4);
    // Employee 1 from the demo data has all four rights set to 1.
    EXPECT_EQ(f.Scalar(QStringLiteral("SELECT Count(*) FROM V_PRAWA_ISTNIEJACE WHERE pracownik_id = 1 AND wartosc = 1"))
                  .toInt(),
              4);
}

