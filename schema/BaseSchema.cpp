/*
 * Creates the base tables in a fixed order. Keyed creates a table with its key column through
 * CreateTable, and AddColumns then adds each listed column. Double columns go to an ALTER TABLE
 * statement, and all others go to NewField with the size as text. Tables without a key column,
 * such as STALE and the default-view tables, come from plain CREATE TABLE statements. Build runs
 * table creation, then rows, then queries, so rows are inserted only once their tables exist.
 */
#include "schema/BaseSchema.h"

#include "schema/ReportDefinitions.h"
#include "schema/modDataBaseManipulation.h"

#include <QStringList>
#include <optional>

namespace BaseSchema {

namespace {

using namespace modDataBaseManipulation;

// One column of a Keyed table. Size 0 passes no size to NewField, as for the Memo, Long, Integer
// and Date columns.
struct Column {
    const char* Name;
    int Type; // DAO type code; dbDouble columns go through a plain statement, the toolkit has no Double
    int Size;
};

// Columns are added one at a time, in list order.
void AddColumns(const QString& table, std::initializer_list<Column> columns) {
    for (const Column& c : columns) {
        const QString name = QString::fromLatin1(c.Name);
        // 7 is the code that CreateTables names Double.
        if (c.Type == 7)
            SQLExecution(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") + name +
                         QStringLiteral(" Double"));
        else
            NewField(table, name, static_cast<short>(c.Type), c.Size ? QString::number(c.Size) : QString(),
                     std::nullopt, QString(), false, QString());
    }
}

// Passes the key column to CreateTable, then adds the listed columns to the new table.
void Keyed(const char* table, const char* key, std::initializer_list<Column> columns) {
    const QString name = QString::fromLatin1(table);
    CreateTable(name, QString::fromLatin1(key));
    AddColumns(name, columns);
}

} // namespace

void CreateTables() {
    // DAO field type codes by name, so the column lists read as types.
    constexpr int Text = 10, Memo = 12, Long = 4, Integer = 3, Double = 7, Date = 8;
    // STALE has no key; InsertRows writes its one version row.
    SQLExecution(QStringLiteral("CREATE TABLE STALE (WersjaBazy Text(255))"));
    Keyed("FIRMA", "firma_id",
          {{"nazwa", Memo, 0},
           {"nip", Text, 20},
           {"adres_ulica", Text, 255},
           {"adres_kod", Text, 6},
           {"adres_miasto", Text, 255},
           {"telefon", Text, 50},
           {"fax", Text, 50},
           {"www", Text, 100},
           {"email", Text, 100},
           {"umowa_naglowek", Memo, 0},
           {"umowa_stopka", Memo, 0},
           {"umowa_miejsce", Text, 255},
           {"cena_standardowa", Double, 0},
           {"domyslny_pracownik", Text, 100},
           {"szablon_numerowania", Text, 50}});
    Keyed("KLIENCI", "klient_id",
          {{"NIP", Text, 20},
           {"nazwa", Memo, 0},
           {"adres_ulica", Text, 255},
           {"adres_kod", Text, 6},
           {"adres_miasto", Text, 255},
           {"telefon1", Text, 50},
           {"telefon2", Text, 50},
           {"fax", Text, 50},
           {"uwagi", Memo, 0}});
    Keyed("SAMOCHODY_MODELE", "samochod_model_id", {{"nazwa", Text, 255}, {"typ", Text, 255}});
    Keyed("MERWASTY", "merwast_id",
          {{"klient_id", Long, 0},
           {"samochod_model_id", Long, 0},
           {"numer", Text, 50},
           {"wystawienie_data", Date, 0},
           {"przyjecie_data", Date, 0},
           // The intake wizard takes the registration from a combo box without a limit.
           {"samochod_rejestracja", Text, 50},
           {"cena", Double, 0},
           {"przyjecie_klient", Text, 100},
           {"przyjecie_pracownik", Text, 100},
           {"przyjecie_uwagi", Memo, 0},
           {"odbior_data", Date, 0},
           {"odbior_klient", Text, 100},
           {"odbior_pracownik", Text, 100},
           {"odbior_uwagi", Memo, 0}});
    Keyed("TYPY_PRZEDMIOTOW", "typ_przedmiotu_id",
          {{"typ", Text, 255},
           {"rozmiar", Text, 255},
           {"producent", Text, 255},
           {"model", Text, 255},
           {"samochod_model", Text, 255},
           {"uwagi", Text, 255}});
    // POZYCJE.merwast_id and typ_przedmiotu_id hold the keys of MERWASTY and TYPY_PRZEDMIOTOW
    // rows, and V_POZYCJE joins on the second.
    Keyed("POZYCJE", "pozycja_id",
          {{"merwast_id", Long, 0},
           {"typ_przedmiotu_id", Long, 0},
           {"ilosc", Double, 0},
           {"numer", Text, 50},
           {"stan_bieznika", Double, 0},
           {"uwagi", Memo, 0}});
    // The old employee table; step 1.40 rebuilds it with the key renamed.
    Keyed("PRACOWNICY", "pracownk_id", {{"dane", Text, 100}, {"haslo", Text, 50}});
    // sortkey gives the order of the dictionaries; InsertRows adds two of them, with sortkey 1 and
    // 2.
    Keyed("SLOWNIKI", "slownik_id",
          {{"name", Text, 255}, {"query", Memo, 0}, {"sortkey", Integer, 0}, {"hidden_count", Integer, 0},
           {"enabled_count", Integer, 0}});
    // Made without a key column, by a plain statement.
    SQLExecution(QStringLiteral("CREATE TABLE SLOWNIKI_RELACJE (slownik_id Long, sql Memo, BoundColumn Text(255), "
                                "Column_ Text(255), RowField Text(255), DataField Text(255))"));
    Keyed("JANUS_WIDOKI", "janus_widok_id",
          {{"user_id", Long, 0},
           {"janus_nazwa", Text, 255},
           {"widok_nazwa", Text, 255},
           {"wartoscMEMO", Memo, 0},
           {"widoczny", Integer, 0},
           {"systemowy", Integer, 0}});
    // V_JANUS_WIDOKI_DOMYSLNE joins this table to JANUS_WIDOKI on janus_widok_id.
    SQLExecution(QStringLiteral(
        "CREATE TABLE JANUS_WIDOKI_DOMYSLNE (janus_widok_id Long, user_id Long, janus_nazwa Text(255))"));
    Keyed("JANUS_FILTRY", "janus_filtr_id",
          {{"janus_nazwa", Text, 255},
           {"filtr_nazwa", Text, 255},
           {"user_id", Long, 0},
           {"widoczny", Integer, 0},
           {"systemowy", Integer, 0},
           {"wartoscMEMO", Memo, 0},
           {"strWhere", Memo, 0}});
    SQLExecution(QStringLiteral(
        "CREATE TABLE JANUS_FILTRY_DOMYSLNE (janus_filtr_id Long, user_id Long, janus_nazwa Text(255))"));
    // The report tables come last, from ReportDefinitions.
    ReportDefinitions::CreateTables();
}

// The order matters: InsertRows needs every table, including the report tables, and InsertQueries
// runs after the rows.
void Build() {
    CreateTables();
    InsertRows();
    InsertQueries();
}

} // namespace BaseSchema
