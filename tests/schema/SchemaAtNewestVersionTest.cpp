/*
 * Checks the schema that SchemaFixture builds at level 146 by running the steps over the base
 * schema. It covers added columns and their properties, indexes, relations, fixed rows and
 * defaults. All tests share one fixture created per suite, so a test that writes must undo its
 * rows. The static helpers Table, Run and Count read table definitions, execute SQL and read
 * single numbers.
 */
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

#include "SchemaFixture.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/FieldDef.h"
#include "platform/dao/Index.h"
#include "platform/dao/Properties.h"
#include "platform/dao/Relation.h"
#include "platform/dao/TableDef.h"

namespace {

// Built from the base schema by the steps, as an installed database is brought forward.
class NewestSchema : public ::testing::Test {
protected:
    // This is shared by every test in the suite and is null outside it.
    static inline SchemaFixture* F = nullptr;
    // It is built once, so a change made by one test is visible to the tests after it.
    static void SetUpTestSuite() { F = new SchemaFixture(146); }
    static void TearDownTestSuite() {
        delete F;
        F = nullptr;
    }
    // The name goes through QLatin1String, so table names here must be plain ASCII.
    static dao::TableDef& Table(const char* name) { return F->Database->TableDefs()(QLatin1String(name)); }
    // dbFailOnError makes a failing statement raise a dao error, which ErrorOf then reports as a
    // code.
    static void Run(const QString& sql) { F->Database->Execute(sql, dao::dbFailOnError); }
    static int Count(const char* sql) { return F->Scalar(QString::fromUtf8(sql)).toInt(); }
};

TEST_F(NewestSchema, ColumnsThatTheStepsAdd) {
    // These codes are compared with FieldDef::Type(); Size is only checked for Text columns.
    constexpr int Text = 10, Long = 4, Integer = 3, Date = 8;
    const struct {
        const char* Table;
        const char* Column;
        int Type;
        int Size; // text columns only
        bool Required;
        // With nullptr the default must be null; otherwise it is compared as text.
        const char* Default; // nullptr: none
    } cases[] = {
        {"FIRMA", "def_etykieta", Long, 0, false, ""},
        {"FIRMA", "def_wydruk_drukarka", Integer, 0, false, "0"},
        {"FIRMA", "def_kopia_umowy", Integer, 0, false, "0"},
        {"FIRMA", "szablon_numerowania_k", Text, 20, false, ""},
        {"FIRMA", "opis_platnosci", Text, 50, false, nullptr},
        {"FIRMA", "godz_od", Date, 0, false, nullptr},
        {"FIRMA", "godz_do", Date, 0, false, nullptr},
        {"FIRMA", "wizyta_dlugosc", Integer, 0, false, "15"},
        {"KLIENCI", "numer", Text, 20, true, ""},
        {"KLIENCI", "data", Date, 0, true, "now()"},
        {"KLIENCI", "pracownik_id", Long, 0, false, nullptr},
        {"KLIENCI", "zrodlo", Text, 50, false, ""},
        {"MERWASTY", "miejsce_przechowywania", Text, 50, false, nullptr},
        {"POZYCJE", "rok_produkcji", Text, 20, false, nullptr},
        {"TYPY_PRZEDMIOTOW", "rok_produkcji", Text, 20, false, nullptr},
        {"PRACOWNICY", "dane", Text, 100, true, ""},
        {"PRACOWNICY", "haslo", Text, 50, false, ""},
        {"TYPY_PRAW", "nazwa", Text, 100, true, nullptr},
        {"TYPY_PRAW", "sortkey", Long, 0, false, "0"},
        {"PRAWA", "pracownik_id", Long, 0, true, nullptr},
        {"PRAWA", "typ_prawa_id", Long, 0, true, nullptr},
        {"PRAWA", "wartosc", Integer, 0, true, "0"},
        {"STANOWISKA", "stanowisko_nazwa", Text, 50, true, nullptr},
        {"TERMINY", "data", Date, 0, false, nullptr},
        {"TERMINY", "godzina", Date, 0, false, nullptr},
        {"TERMINY", "stanowisko_id", Long, 0, false, nullptr},
        {"TERMINY", "dlugosc", Integer, 0, false, nullptr},
        {"TERMINY", "uwagi", Text, 250, false, nullptr},
        {"TERMINY", "klient_id", Long, 0, false, nullptr},
        {"TERMINY", "merwast_o_id", Long, 0, false, nullptr},
        {"TERMINY", "obsluzony", Text, 50, false, nullptr},
        {"PLIKI", "merwast_id", Long, 0, false, nullptr},
        {"PLIKI", "opis", Text, 50, false, nullptr},
        {"PLIKI", "sciezka", Text, 255, false, nullptr},
        {"TYPOWE_UWAGI", "nazwa", Text, 50, true, ""},
    };
    for (const auto& c : cases) {
        const std::string where = std::string(c.Table) + "." + c.Column;
        dao::FieldDef& f = Table(c.Table).Fields()(QLatin1String(c.Column));
        EXPECT_EQ(f.Type(), c.Type) << where;
        if (c.Type == Text) {
            EXPECT_EQ(f.Size(), c.Size) << where;
            // For text columns, AllowZeroLength must be the opposite of Required, so required text
            // columns refuse empty strings.
            EXPECT_EQ(f.AllowZeroLength(), !c.Required) << where;
            auto unicode = f.Properties().Find(QStringLiteral("UnicodeCompression"));
            // The UnicodeCompression property must exist and be true on every text column listed.
            EXPECT_TRUE(unicode && unicode->Value().toBool()) << where;
        }
        EXPECT_EQ(f.Required(), c.Required) << where;
        if (c.Default)
            EXPECT_EQ(f.DefaultValue().toString(), QString::fromLatin1(c.Default)) << where;
        else
            EXPECT_TRUE(f.DefaultValue().isNull()) << where;
    }
    for (const char* table : {"TYPY_PRAW", "PRAWA", "STANOWISKA", "TERMINY", "PLIKI", "TYPOWE_UWAGI", "PRACOWNICY"}) {
        // The key column is read from the PrimaryKey index rather than named, and its field must
        // be auto-increment.
        const QString key = Table(table).Indexes()(QStringLiteral("PrimaryKey")).Fields()(0).Name();
        EXPECT_EQ(Table(table).Fields()(key).Attributes() & dao::dbAutoIncrField, int(dao::dbAutoIncrField)) << table;
    }
    EXPECT_EQ(Table("PRACOWNICY").Indexes()(QStringLiteral("PrimaryKey")).Fields()(0).Name(),
              QStringLiteral("pracownik_id"));
    // Three fields means the key plus dane and haslo from the cases, and nothing else.
    EXPECT_EQ(Table("PRACOWNICY").Fields().Count(), 3);
    // These older columns are checked only for UnicodeCompression.
    for (const auto& [table, column] : {std::pair{"JANUS_WIDOKI", "janus_nazwa"},
                                        std::pair{"JANUS_WIDOKI_DOMYSLNE", "janus_nazwa"},
                                        std::pair{"SLOWNIKI_RELACJE", "sql"}}) {
        auto unicode = Table(table).Fields()(QLatin1String(column)).Properties().Find(QStringLiteral("UnicodeCompression"));
        EXPECT_TRUE(unicode && unicode->Value().toBool()) << table;
    }
}

TEST_F(NewestSchema, IndexesThatTheStepsAdd) {
    const struct {
        const char* Table;
        const char* Name;
        const char* Column;
        bool Unique;
    } cases[] = {
        {"KLIENCI", "numer", "numer", true},
        {"KLIENCI", "pracownik_id", "pracownik_id", false},
        {"TYPY_PRAW", "typ_prawa_id", "typ_prawa_id", false},
        {"PRAWA", "pracownik_id", "pracownik_id", false},
        {"PRAWA", "typ_prawa_id", "typ_prawa_id", false},
        {"STANOWISKA", "stanowisko_id", "stanowisko_id", false},
        {"STANOWISKA", "stanowisko_nazwa", "stanowisko_nazwa", true},
        {"TERMINY", "termin_id", "termin_id", false},
        {"TERMINY", "stanowisko_id", "stanowisko_id", false},
        {"TERMINY", "klient_id", "klient_id", false},
        {"TERMINY", "merwast_o_id", "merwast_o_id", false},
        {"PLIKI", "merwast_id", "merwast_id", false},
    };
    for (const auto& c : cases) {
        // Find returns nothing for a missing index, so the assertion stops that case before the
        // index is dereferenced.
        auto index = Table(c.Table).Indexes().Find(QLatin1String(c.Name));
        ASSERT_TRUE(index) << c.Table << "." << c.Name;
        EXPECT_FALSE(index->Primary()) << c.Table << "." << c.Name;
        EXPECT_EQ(index->Unique(), c.Unique) << c.Table << "." << c.Name;
        ASSERT_EQ(index->Fields().Count(), 1) << c.Table << "." << c.Name;
        // The field name is lower-cased before comparing, so a difference in case alone does not
        // fail.
        EXPECT_EQ(index->Fields()(0).Name().toLower(), QLatin1String(c.Column)) << c.Table << "." << c.Name;
    }
    // TYP_TAKNIE must carry no index at all, not even a primary key.
    EXPECT_EQ(Table("TYP_TAKNIE").Indexes().Count(), 0);
}

TEST_F(NewestSchema, Relations) {
    const struct {
        const char* Name;
        const char* Table;
        const char* Foreign;
        int Attributes;
    } cases[] = {
        {"MERWASTY_MERWAST_ID_TERMINY_MERWAST_O_ID", "MERWASTY", "TERMINY", 4352},
        {"KLIENCI_KLIENT_ID_TERMINY_KLIENT_ID", "KLIENCI", "TERMINY", 4352},
        {"PRACOWNICY_PRACOWNIK_ID_KLIENCI_PRACOWNIK_ID", "PRACOWNICY", "KLIENCI", 256},
        {"PRACOWNICY_PRACOWNIK_ID_PRAWA_PRACOWNIK_ID", "PRACOWNICY", "PRAWA", 4352},
        {"STANOWISKA_STANOWISKO_ID_TERMINY_STANOWISKO_ID", "STANOWISKA", "TERMINY", 256},
        {"TYPY_PRAW_TYP_PRAWA_ID_PRAWA_TYP_PRAWA_ID", "TYPY_PRAW", "PRAWA", 256},
        {"JANUS_WIDOKI_JANUS_WIDOK_ID_JANUS_WIDOKI_DOMYSLNE_JANUS_WIDOK_ID", "JANUS_WIDOKI", "JANUS_WIDOKI_DOMYSLNE",
         4352},
        {"KLIENCI_KLIENT_ID_MERWASTY_KLIENT_ID", "KLIENCI", "MERWASTY", 256},
        {"TYPY_PRZEDMIOTOW_TYP_PRZEDMIOTU_ID_POZYCJE_TYP_PRZEDMIOTU_ID", "TYPY_PRZEDMIOTOW", "POZYCJE", 256},
        {"SAMOCHODY_MODELE_SAMOCHOD_MODEL_ID_MERWASTY_SAMOCHOD_MODEL_ID", "SAMOCHODY_MODELE", "MERWASTY", 256},
        {"MERWASTY_MERWAST_ID_POZYCJE_MERWAST_ID", "MERWASTY", "POZYCJE", 4352},
        {"MERWASTY_MERWAST_ID_PLIKI_MERWAST_ID", "MERWASTY", "PLIKI", 4352},
    };
    // Twelve is also the number of cases, so together with the lookups no extra relation can
    // exist.
    EXPECT_EQ(F->Database->Relations().Count(), 12);
    for (const auto& c : cases) {
        auto r = F->Database->Relations().Find(QLatin1String(c.Name));
        ASSERT_TRUE(r) << c.Name;
        EXPECT_EQ(r->Table(), QLatin1String(c.Table)) << c.Name;
        EXPECT_EQ(r->ForeignTable(), QLatin1String(c.Foreign)) << c.Name;
        // The attribute values are compared raw, as whole numbers.
        EXPECT_EQ(r->Attributes(), c.Attributes) << c.Name;
    }
}

TEST_F(NewestSchema, FixedRowsAndDefaults) {
    EXPECT_EQ(F->Scalar(QStringLiteral("SELECT nazwa FROM TYPY_PRAW WHERE typ_prawa_id = 1")),
              QStringLiteral("Dostęp do \"Administracja\" - serwis, pracownicy, słowniki, ..."));
    // A sum over all rows makes any added, removed or changed sortkey show up.
    EXPECT_EQ(Count("SELECT Sum(sortkey) FROM TYPY_PRAW"), 1000);
    // This counts the two expected pairs; rows beyond them are not excluded.
    EXPECT_EQ(Count("SELECT Count(*) FROM TYP_TAKNIE WHERE (nazwa = 'Nie' AND wartosc = 0) OR (nazwa = 'Tak' AND wartosc = 1)"),
              2);
    EXPECT_EQ(Count("SELECT Count(*) FROM TYPOWE_UWAGI WHERE nazwa IN ('bez zastrzeżeń', 'z felgą')"), 2);
    EXPECT_EQ(Count("SELECT Count(*) FROM SLOWNIKI WHERE name = 'Stanowiska' AND query = 'SLOW_STANOWISKA'"), 1);
    EXPECT_EQ(Count("SELECT Count(*) FROM SLOWNIKI WHERE name = 'Uwagi przedmiotu' AND query = 'TYPOWE_UWAGI'"), 1);
    // Only the time part is compared, on the first row returned.
    EXPECT_EQ(F->Scalar(QStringLiteral("SELECT godzina FROM TERMINY")).toDateTime().time(), QTime(8, 30));
    EXPECT_EQ(F->Scalar(QStringLiteral("SELECT godz_od FROM FIRMA")).toDateTime().time(), QTime(8, 0));
    EXPECT_EQ(F->Scalar(QStringLiteral("SELECT godz_do FROM FIRMA")).toDateTime().time(), QTime(16, 0));
    EXPECT_EQ(F->Scalar(QStringLiteral("SELECT opis_platnosci FROM FIRMA")), QStringLiteral("Należność zapłacono"));
    EXPECT_EQ(F->Scalar(QStringLiteral("SELECT nazwa FROM RAP_WYDRUKI_RAPORTOW WHERE raport_id = 1 AND wydruk_nr = 1")),
              QStringLiteral("wydruk dokumentu przechowania (umowy)"));
    EXPECT_EQ(F->Scalar(QStringLiteral("SELECT plik FROM RAP_WYDRUKI_RAPORTOW WHERE raport_id = 1 AND wydruk_nr = 8")),
              QStringLiteral(".\\raporty\\r001008.rpt"));
    EXPECT_EQ(Count("SELECT Count(*) FROM RAP_PARAMETRY_RAPORTOW WHERE raport_id = 2 AND zapytanie = 'RAP_002'"), 3);

    // A new client without a date gets the moment of entry.
    Run(QStringLiteral("INSERT INTO KLIENCI (numer, nazwa) VALUES ('99999', 'Nowy')"));
    EXPECT_FALSE(F->Scalar(QStringLiteral("SELECT data FROM KLIENCI WHERE numer = '99999'")).isNull());
    // The unique index on numer turns the second insert into errDuplicate.
    EXPECT_EQ(ErrorOf([] { Run(QStringLiteral("INSERT INTO KLIENCI (numer, nazwa) VALUES ('99999', 'Drugi')")); }),
              dao::errDuplicate);
    // 'Stanowisko 1' must already exist as a fixed row, and stanowisko_nazwa is unique.
    EXPECT_EQ(ErrorOf([] { Run(QStringLiteral("INSERT INTO STANOWISKA (stanowisko_nazwa) VALUES ('Stanowisko 1')")); }),
              dao::errDuplicate);
    // The shared fixture needs the test client removed so later tests see the schema as the steps
    // left it.
    Run(QStringLiteral("DELETE FROM KLIENCI WHERE numer = '99999'"));
}

} // namespace
