/*
 * Creates every stored query as a SQLite view over the fixture's rows, then queries the views with
 * Jet SQL and compares the flattened results. SetUp translates and creates the views in table
 * order, because later texts name earlier views, and it records a failure for any view that errors
 * or throws. Each test therefore starts from a database that holds all the views. The queries aim
 * at the data's edge rows: a deposit without a car model, a deposit without items, an appointment
 * without a client, deposit or station, and rights missing for some kinds.
 */
#include "JetFixture.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/jet/JetSql.h"

#include <gtest/gtest.h>

namespace {

// The text is kept exactly as stored, with leading blanks and trailing semicolons, so Translate
// must accept it as it stands.
struct StoredQuery {
    const char* name;
    const char* text;
};

// The stored queries as the database holds them, texts as they stand (blanks included),
// in an order in which each names only queries before it.
const StoredQuery kStoredQueries[] = {
    {"V_MERWASTY_SUMY_ILOSCI",
     R"jet(SELECT POZYCJE.merwast_id, Sum(POZYCJE.ilosc) AS ilosc_suma From POZYCJE GROUP BY POZYCJE.merwast_id)jet"},
    {"V_MERWASTY",
     R"jet(SELECT MERWASTY.*, KLIENCI.nazwa AS klient, KLIENCI.NIP, KLIENCI.adres_ulica, KLIENCI.adres_kod, KLIENCI.adres_miasto, KLIENCI.telefon1, KLIENCI.telefon2, SAMOCHODY_MODELE.nazwa AS samochod_marka, klienci.NIP & ' / ' & klienci.nazwa AS nip_nazwa FROM SAMOCHODY_MODELE RIGHT JOIN (KLIENCI INNER JOIN MERWASTY ON KLIENCI.klient_id=MERWASTY.klient_id) ON SAMOCHODY_MODELE.samochod_model_id=MERWASTY.samochod_model_id;)jet"},
    {"V_MERWASTY_LISTA",
     R"jet(SELECT MERWASTY.*, KLIENCI.nazwa AS klient, KLIENCI.NIP, KLIENCI.adres_ulica, KLIENCI.adres_kod, KLIENCI.adres_miasto, KLIENCI.telefon1, KLIENCI.telefon2, KLIENCI.numer AS numerK, SAMOCHODY_MODELE.nazwa AS samochod_marka, klienci.NIP & ' / ' & klienci.nazwa AS nip_nazwa, V_MERWASTY_SUMY_ILOSCI.ilosc_suma FROM SAMOCHODY_MODELE RIGHT JOIN (KLIENCI INNER JOIN (MERWASTY LEFT JOIN V_MERWASTY_SUMY_ILOSCI ON MERWASTY.merwast_id=V_MERWASTY_SUMY_ILOSCI.merwast_id) ON KLIENCI.klient_id=MERWASTY.klient_id) ON SAMOCHODY_MODELE.samochod_model_id=MERWASTY.samochod_model_id;)jet"},
    {"V_TYPY_PRZEDMIOTOW",
     R"jet( SELECT TYPY_PRZEDMIOTOW.typ_przedmiotu_id, [typ] & ' ' & [producent] & ' ' & [rozmiar] & ' ' & [model] AS opis, TYPY_PRZEDMIOTOW.typ, TYPY_PRZEDMIOTOW.rozmiar, TYPY_PRZEDMIOTOW.producent, TYPY_PRZEDMIOTOW.model, TYPY_PRZEDMIOTOW.samochod_model, TYPY_PRZEDMIOTOW.uwagi FROM TYPY_PRZEDMIOTOW)jet"},
    {"V_KLIENCI",
     R"jet(SELECT KLIENCI.*, [nazwa] & ' (' & [adres_miasto] & ',' & [adres_ulica] & ')' AS nazwa_adres, [nip] & ' / ' & [nazwa] AS nip_nazwa, PRACOWNICY.dane AS pracownik FROM PRACOWNICY RIGHT JOIN KLIENCI ON PRACOWNICY.pracownik_id = KLIENCI.pracownik_id;)jet"},
    {"V_TERMINY",
     R"jet(SELECT TERMINY.*, STANOWISKA.stanowisko_nazwa, IIf(IsNull([KLIENCI].[klient_id]),'',[KLIENCI].[nazwa] & ' (' & [telefon1] & ')') AS klient_nazwa, IIf(IsNull([TERMINY].[merwast_o_id]),'',[MERWASTY].[numer] & ',' & [MERWASTY].[samochod_rejestracja] & ',' & [MERWASTY].[miejsce_przechowywania]) AS merwast_nazwa, KLIENCI.nazwa, KLIENCI.telefon1, MERWASTY.numer, MERWASTY.samochod_rejestracja, MERWASTY.miejsce_przechowywania, MERWASTY.odbior_data FROM STANOWISKA RIGHT JOIN (KLIENCI RIGHT JOIN (MERWASTY RIGHT JOIN TERMINY ON MERWASTY.merwast_id = TERMINY.merwast_o_id) ON KLIENCI.klient_id = TERMINY.klient_id) ON STANOWISKA.stanowisko_id = TERMINY.stanowisko_id;)jet"},
    {"V_PRAWA_WSZYSTKIE",
     R"jet(SELECT TYPY_PRAW.typ_prawa_id, TYPY_PRAW.nazwa, TYPY_PRAW.sortkey, PRACOWNICY.* From PRACOWNICY, TYPY_PRAW ORDER BY TYPY_PRAW.sortkey;)jet"},
    {"V_PRAWA_ISTNIEJACE",
     R"jet(SELECT V_PRAWA_WSZYSTKIE.*, PRAWA.prawo_id, PRAWA.wartosc FROM V_PRAWA_WSZYSTKIE LEFT JOIN PRAWA ON (V_PRAWA_WSZYSTKIE.typ_prawa_id=PRAWA.typ_prawa_id) AND (V_PRAWA_WSZYSTKIE.pracownik_id=PRAWA.pracownik_id)  ORDER BY V_PRAWA_WSZYSTKIE.sortkey; )jet"},
    {"SLOW_MERWASTY",
     R"jet(SELECT MERWASTY.merwast_id, MERWASTY.wystawienie_data, MERWASTY.numer, MERWASTY.samochod_rejestracja, MERWASTY.miejsce_przechowywania, MERWASTY.odbior_data, MERWASTY.klient_id From MERWASTY WHERE (MERWASTY.odbior_data) Is Null;)jet"},
    {"SLOW_KLIENCI",
     R"jet(SELECT KLIENCI.klient_id, KLIENCI.NIP, KLIENCI.numer, KLIENCI.nazwa, KLIENCI.adres_kod, KLIENCI.adres_miasto, KLIENCI.adres_ulica, KLIENCI.telefon1 From KLIENCI ORDER BY KLIENCI.NIP;)jet"},
    {"SLOW_PRACOWNICY",
     R"jet(SELECT PRACOWNICY.* FROM PRACOWNICY ORDER BY PRACOWNICY.[pracownik_id];)jet"},
    {"SLOW_STANOWISKA",
     R"jet(SELECT STANOWISKA.* FROM STANOWISKA;)jet"},
    {"SLOW_TYPOWE_UWAGI",
     R"jet(SELECT * FROM TYPOWE_UWAGI ORDER BY TYPOWE_UWAGI.nazwa;)jet"},
    {"SLOW_SAMOCHODY_MODELE",
     R"jet(SELECT * From SAMOCHODY_MODELE ORDER BY [nazwa] & ' (' & [typ] & ')')jet"},
    {"RAP_001",
     R"jet(SELECT POZYCJE.pozycja_id, FIRMA.umowa_miejsce, FIRMA.umowa_naglowek, MERWASTY.wystawienie_data, MERWASTY.przyjecie_data, FIRMA.adres_miasto, MERWASTY.numer AS merwast_numer, KLIENCI.nazwa AS klient_nazwa, KLIENCI.adres_ulica AS klient_adres_ulica, KLIENCI.adres_kod AS klient_adres_kod, KLIENCI.adres_miasto AS klient_adres_miasto, KLIENCI.NIP AS klient_NIP, SAMOCHODY_MODELE.nazwa AS model_nazwa, MERWASTY.samochod_rejestracja, V_TYPY_PRZEDMIOTOW.opis AS przedmiot, POZYCJE.ilosc AS przedmiot_ilosc, POZYCJE.numer AS przedmiot_numer, POZYCJE.stan_bieznika AS przedmiot_stan_bieznika, POZYCJE.uwagi AS przedmiot_uwagi, MERWASTY.przyjecie_uwagi, MERWASTY.cena AS brutto, MERWASTY.przyjecie_klient, MERWASTY.przyjecie_pracownik, FIRMA.umowa_stopka, MERWASTY.odbior_data, MERWASTY.odbior_klient, MERWASTY.odbior_pracownik, MERWASTY.odbior_uwagi, MERWASTY.merwast_id, MERWASTY.miejsce_przechowywania, FIRMA.opis_platnosci, KLIENCI.telefon1 AS klient_telefon1, KLIENCI.telefon2 AS klient_telefon2 FROM FIRMA, (SAMOCHODY_MODELE INNER JOIN (KLIENCI INNER JOIN MERWASTY ON KLIENCI.klient_id=MERWASTY.klient_id) ON SAMOCHODY_MODELE.samochod_model_id=MERWASTY.samochod_model_id) INNER JOIN (V_TYPY_PRZEDMIOTOW INNER JOIN POZYCJE ON V_TYPY_PRZEDMIOTOW.typ_przedmiotu_id=POZYCJE.typ_przedmiotu_id) ON MERWASTY.merwast_id=POZYCJE.merwast_id;)jet"},
    {"RAP_002",
     R"jet(SELECT POZYCJE.pozycja_id, MERWASTY.wystawienie_data, MERWASTY.przyjecie_data, MERWASTY.numer AS merwast_numer, KLIENCI.nazwa AS klient_nazwa, KLIENCI.adres_ulica AS klient_adres_ulica, KLIENCI.adres_kod AS klient_adres_kod, KLIENCI.adres_miasto AS klient_adres_miasto, KLIENCI.NIP AS klient_NIP, SAMOCHODY_MODELE.nazwa AS model_nazwa, MERWASTY.samochod_rejestracja, V_TYPY_PRZEDMIOTOW.typ, V_TYPY_PRZEDMIOTOW.opis AS przedmiot, POZYCJE.ilosc AS przedmiot_ilosc, POZYCJE.numer AS przedmiot_numer, POZYCJE.stan_bieznika AS przedmiot_stan_bieznika, POZYCJE.uwagi AS przedmiot_uwagi, MERWASTY.przyjecie_uwagi, MERWASTY.cena AS brutto, MERWASTY.przyjecie_klient, MERWASTY.przyjecie_pracownik, MERWASTY.odbior_data, MERWASTY.odbior_klient, MERWASTY.odbior_pracownik, MERWASTY.odbior_uwagi, MERWASTY.merwast_id FROM (SAMOCHODY_MODELE INNER JOIN (KLIENCI INNER JOIN MERWASTY ON KLIENCI.klient_id = MERWASTY.klient_id) ON SAMOCHODY_MODELE.samochod_model_id = MERWASTY.samochod_model_id) INNER JOIN (V_TYPY_PRZEDMIOTOW INNER JOIN POZYCJE ON V_TYPY_PRZEDMIOTOW.typ_przedmiotu_id = POZYCJE.typ_przedmiotu_id) ON MERWASTY.merwast_id = POZYCJE.merwast_id )jet"},
};

// The stored-items list window's query, without and with its condition.
const char* const kItemsList =
    "SELECT POZYCJE.pozycja_id, POZYCJE.merwast_id,  KLIENCI.NIP, SAMOCHODY_MODELE.nazwa, "
    "MERWASTY.samochod_rejestracja, TYPY_PRZEDMIOTOW.rozmiar, TYPY_PRZEDMIOTOW.producent, POZYCJE.ilosc, "
    "MERWASTY.numer, MERWASTY.przyjecie_data, MERWASTY.odbior_data, POZYCJE.stan_bieznika, POZYCJE.numer AS "
    "pozycja_numer, TYPY_PRZEDMIOTOW.typ, TYPY_PRZEDMIOTOW.model, POZYCJE.Uwagi as uwagi, "
    "MERWASTY.miejsce_przechowywania  FROM KLIENCI INNER JOIN ((SAMOCHODY_MODELE RIGHT JOIN MERWASTY ON "
    "SAMOCHODY_MODELE.samochod_model_id = MERWASTY.samochod_model_id) INNER JOIN (TYPY_PRZEDMIOTOW INNER JOIN "
    "POZYCJE ON TYPY_PRZEDMIOTOW.typ_przedmiotu_id = POZYCJE.typ_przedmiotu_id) ON MERWASTY.merwast_id = "
    "POZYCJE.merwast_id) ON KLIENCI.klient_id = MERWASTY.klient_id ";

// gtest builds a new fixture object for each test, so each test gets a fresh database with all
// views created anew, and its inserts are not seen by the next test.
class StoredQueries : public ::testing::Test {
protected:
    void SetUp() override {
        // EXPECT rather than ASSERT lets the remaining views still be tried after one fails,
        // although any later view that names the failed one will fail too.
        for (const StoredQuery& q : kStoredQueries) {
            SCOPED_TRACE(q.name);
            try {
                EXPECT_EQ(db.CreateView(QString::fromUtf8(q.name), QString::fromUtf8(q.text)), QString());
            } catch (const dao::DaoError& e) {
                // Translate reports text it cannot translate by throwing; catching the error here
                // records that view's failure and lets the loop go on.
                ADD_FAILURE() << e.Number() << " " << e.Description().toStdString();
            }
        }
    }
    JetFixture db;
};

} // namespace

// Each query gets three checks: the translated text prepares on its own, the view prepares as a
// table, and stepping through all its rows raises no error, which RawRows would mark with an
// "ERROR" prefix. Only the last check runs the layer's functions on real rows.
TEST_F(StoredQueries, EveryTextTranslatesAndPrepares) {
    for (const StoredQuery& q : kStoredQueries) {
        SCOPED_TRACE(q.name);
        const QString sql = dao::jet::Translate(QString::fromUtf8(q.text));
        EXPECT_EQ(db.Prepare(sql), QString()) << sql.toStdString();
        EXPECT_EQ(db.Prepare(QStringLiteral("SELECT * FROM %1").arg(QString::fromUtf8(q.name))), QString());
        EXPECT_FALSE(db.Rows(QStringLiteral("SELECT * FROM %1").arg(QString::fromUtf8(q.name))).startsWith("ERROR"));
    }
}

TEST_F(StoredQueries, DepositListShowsDepositsWithoutItemsOrModel) {
    // Deposit 1 has items of 4 and 2, so its Sum is the REAL 6.0. Deposit 2 has no car model, and
    // the RIGHT JOIN keeps it with a NULL. Deposit 3 has no items, so the LEFT JOIN to the sum
    // view gives NULL. nip_nazwa joins the NIP, " / " and the name.
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT numer, ilosc_suma, samochod_marka, nip_nazwa, numerK, klient FROM "
                                     "V_MERWASTY_LISTA ORDER BY merwast_id")),
              QStringLiteral("U/1/2026|6.0|Skoda Octavia|111 / Łukasz Żak|00001|Łukasz Żak;"
                             "U/2/2026|4.0|NULL|222 / anna Nowak|00002|anna Nowak;"
                             "U/3/2026|NULL|audi A4|111 / Łukasz Żak|00001|Łukasz Żak"));
    // count(';') counts separators, so 1 means two rows: deposits 1 and 3 have no pickup date.
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT * FROM V_MERWASTY_LISTA WHERE isnull(odbior_data)")).count(';'), 1);
    // An aggregate over no rows still returns one row, "0".
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT Count(*) FROM V_MERWASTY_LISTA WHERE 1=2")), QStringLiteral("0"));
    // The lower-case pattern matches client 2's capitalized surname, so only deposit 2 comes back,
    // with its NULL car model.
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT numer, samochod_marka FROM V_MERWASTY WHERE nip_nazwa Like '*nowak*'")),
              QStringLiteral("U/2/2026|NULL"));
}

TEST_F(StoredQueries, AppointmentsWithoutClientDepositOrStation) {
    // Appointment 2 has no client, no deposit and a station with no row. The IIf columns turn the
    // missing rows into empty strings, while plain columns from those rows stay NULL, which gives
    // "2|||NULL|NULL".
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT termin_id, klient_nazwa, merwast_nazwa, stanowisko_nazwa, nazwa FROM "
                                     "V_TERMINY ORDER BY termin_id")),
              QStringLiteral("1|Łukasz Żak (123)|U/1/2026,KR123,A1|Stanowisko 1|Łukasz Żak;2|||NULL|NULL"));
    // The date literal compares equal to the stored date text. Both appointments fall on that day,
    // but only appointment 1 is at station 1.
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT termin_id FROM V_TERMINY WHERE data = #2026-03-02# AND stanowisko_id = 1 "
                                     "order by godzina")),
              QStringLiteral("1"));
}

TEST_F(StoredQueries, RightsOfEveryEmployeeAndKind) {
    // The all-rights view pairs 2 employees with 4 kinds, 2 × 4 = 8 rows, and the LEFT JOIN keeps
    // the pairs that have no PRAWA row.
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT Count(*) FROM V_PRAWA_ISTNIEJACE")), QStringLiteral("8"));
    // Employee 1 has rows only for kinds 1 and 2, so kinds 3 and 4 come back with a NULL wartosc;
    // the expected order follows sortkey, 100 to 400.
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT typ_prawa_id, wartosc, dane FROM V_PRAWA_ISTNIEJACE WHERE pracownik_id = 1")),
              QStringLiteral("1|1|JK Jan Kowalski;2|0|JK Jan Kowalski;3|NULL|JK Jan Kowalski;4|NULL|JK Jan Kowalski"));
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT COUNT(*) AS ilosc FROM V_PRAWA_ISTNIEJACE WHERE wartosc=1 AND "
                                     "typ_prawa_id = 1 AND pracownik_id <> 2")),
              QStringLiteral("1"));
}

TEST_F(StoredQueries, ContractReportRowsPerItemAndCompanyRow) {
    // Inner joins drop deposit 2, which has no car model, and deposit 3, which has no items. That
    // leaves deposit 1's two items, each paired with the single FIRMA row.
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT Count(*) FROM RAP_001")), QStringLiteral("2")); // contract 2 has no car model
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT Count(*) FROM RAP_001 WHERE merwast_id = 3")), QStringLiteral("0"));
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT przedmiot, model_nazwa, opis_platnosci FROM RAP_001 WHERE pozycja_id = 1")),
              QStringLiteral("opona Dębica 205/55 R16 Frigo|Skoda Octavia|Należność zapłacono"));
    // FIRMA is joined by a comma, which pairs every company row with every item row, so a second
    // company doubles the count: 2 × 2 = 4.
    db.Exec(QStringLiteral("INSERT INTO FIRMA (firma_id, nazwa) VALUES (2, 'druga')"));
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT Count(*) FROM RAP_001")), QStringLiteral("4"));
    // RAP_002 has no FIRMA, but the same inner join on the car model still leaves deposit 2 out.
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT Count(*) FROM RAP_002 WHERE merwast_id = 2")), QStringLiteral("0"));
}

TEST_F(StoredQueries, ClientsDictionariesAndPickLists) {
    // Client 2 has no employee. The RIGHT JOIN keeps that client with a NULL employee, and
    // nazwa_adres joins the name, town and street.
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT nazwa_adres, nip_nazwa, pracownik FROM V_KLIENCI ORDER BY klient_id")),
              QStringLiteral("Łukasz Żak (Kraków,Długa 1)|111 / Łukasz Żak|JK Jan Kowalski;"
                             "anna Nowak (Łódź,Krótka 2)|222 / anna Nowak|NULL"));
    // The name that begins in lower case sorts first, which a byte-wise order would not do, so
    // ordering by the joined text ignores case.
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT nazwa FROM SLOW_SAMOCHODY_MODELE")), QStringLiteral("audi A4;Skoda Octavia"));
    // Both deposits of client 1 lack a pickup date, and the upper-case column name still resolves.
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT merwast_id FROM SLOW_MERWASTY WHERE KLIENT_ID = 1 ORDER BY 1")),
              QStringLiteral("1;3"));
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT nazwa FROM SLOW_TYPOWE_UWAGI")), QStringLiteral("bez zastrzeżeń;z felgą"));
    // The rows come in pracownik_id order, not in order of the dane text.
    EXPECT_EQ(db.Rows(QStringLiteral("SELECT dane FROM SLOW_PRACOWNICY")), QStringLiteral("JK Jan Kowalski;AN Anna Nowak"));
}

TEST_F(StoredQueries, StoredItemsListIncludesContractsWithoutModel) {
    const QString all = QString::fromUtf8(kItemsList);
    // The list query is wrapped as a sub-query in raw SQL so that an ORDER BY can follow it. Item
    // 3 belongs to deposit 2, which the RIGHT JOIN keeps with a NULL model name.
    EXPECT_EQ(db.RawRows(QStringLiteral("SELECT pozycja_id, nazwa, pozycja_numer FROM (%1) ORDER BY pozycja_id")
                             .arg(dao::jet::Translate(all))),
              QStringLiteral("1|Skoda Octavia|1;2|Skoda Octavia|2;3|NULL|3"));
    // The WHERE is appended straight to the text, which ends in a space. The two items of deposit
    // 1 are the only ones not picked up, so there is one separator.
    EXPECT_EQ(db.Rows(all + QStringLiteral(" WHERE isnull(odbior_data)")).count(';'), 1);
    // Only item 3 matches, which gives one row and no separator; a count of 0 would also fit an
    // empty result.
    EXPECT_EQ(db.Rows(all + QStringLiteral(" WHERE nip = '222' AND odbior_data Is Not Null")).count(';'), 0);
}
