/*
 * Gives each test its own in-memory SQLite database, with tables and sample rows in the layer's
 * storage layout. The constructor opens the connection, registers the layer's SQL functions on it
 * and then runs one script that builds and fills the tables, so every query comes after both
 * steps. Rows and CreateView first pass their text through dao::jet::Translate and so take Jet
 * SQL, while Exec, Prepare and RawRows take SQLite SQL as written. Rows and RawRows flatten a
 * result into one string that tests compare whole, and the destructor closes the connection the
 * object owns.
 */
#include "JetFixture.h"

#include "platform/dao/jet/JetSql.h"

#include <gtest/gtest.h>

namespace {

// The rows are picked to reach edge cases. Deposit 2 has no car model and has a pickup date, and
// deposit 3 has no items. Client 2 has no employee. Appointment 2 has no client or deposit and
// points at station 99, which has no row. Only employee 1 has rights rows. Times on their own are
// stored on the day 1899-12-30, and OPCJE holds -1, 0 and NULL.
const char* const kSchema = R"(
CREATE TABLE FIRMA (firma_id INTEGER PRIMARY KEY, nazwa TEXT COLLATE JETTEXT, adres_miasto TEXT COLLATE JETTEXT,
  umowa_naglowek TEXT COLLATE JETTEXT, umowa_stopka TEXT COLLATE JETTEXT, umowa_miejsce TEXT COLLATE JETTEXT,
  opis_platnosci TEXT COLLATE JETTEXT, godz_od DATETIME, godz_do DATETIME);
CREATE TABLE SAMOCHODY_MODELE (samochod_model_id INTEGER PRIMARY KEY, nazwa TEXT COLLATE JETTEXT, typ TEXT COLLATE JETTEXT);
CREATE TABLE PRACOWNICY (pracownik_id INTEGER PRIMARY KEY, dane TEXT COLLATE JETTEXT, haslo TEXT COLLATE JETTEXT);
CREATE TABLE KLIENCI (klient_id INTEGER PRIMARY KEY, numer TEXT COLLATE JETTEXT, NIP TEXT COLLATE JETTEXT,
  nazwa TEXT COLLATE JETTEXT, adres_ulica TEXT COLLATE JETTEXT, adres_kod TEXT COLLATE JETTEXT,
  adres_miasto TEXT COLLATE JETTEXT, telefon1 TEXT COLLATE JETTEXT, telefon2 TEXT COLLATE JETTEXT,
  fax TEXT COLLATE JETTEXT, uwagi TEXT COLLATE JETTEXT, data DATETIME, pracownik_id INTEGER, zrodlo TEXT COLLATE JETTEXT);
CREATE TABLE MERWASTY (merwast_id INTEGER PRIMARY KEY, klient_id INTEGER, samochod_model_id INTEGER,
  numer TEXT COLLATE JETTEXT, wystawienie_data DATETIME, przyjecie_data DATETIME,
  samochod_rejestracja TEXT COLLATE JETTEXT, cena REAL, przyjecie_klient TEXT COLLATE JETTEXT,
  przyjecie_pracownik TEXT COLLATE JETTEXT, przyjecie_uwagi TEXT COLLATE JETTEXT,
  miejsce_przechowywania TEXT COLLATE JETTEXT, odbior_data DATETIME, odbior_klient TEXT COLLATE JETTEXT,
  odbior_pracownik TEXT COLLATE JETTEXT, odbior_uwagi TEXT COLLATE JETTEXT);
CREATE TABLE TYPY_PRZEDMIOTOW (typ_przedmiotu_id INTEGER PRIMARY KEY, typ TEXT COLLATE JETTEXT,
  rozmiar TEXT COLLATE JETTEXT, producent TEXT COLLATE JETTEXT, model TEXT COLLATE JETTEXT,
  samochod_model TEXT COLLATE JETTEXT, uwagi TEXT COLLATE JETTEXT, rok_produkcji TEXT COLLATE JETTEXT);
CREATE TABLE POZYCJE (pozycja_id INTEGER PRIMARY KEY, merwast_id INTEGER, typ_przedmiotu_id INTEGER, ilosc REAL,
  numer TEXT COLLATE JETTEXT, stan_bieznika REAL, uwagi TEXT COLLATE JETTEXT, rok_produkcji TEXT COLLATE JETTEXT);
CREATE TABLE TYPY_PRAW (typ_prawa_id INTEGER PRIMARY KEY, nazwa TEXT COLLATE JETTEXT, sortkey INTEGER DEFAULT 0);
CREATE TABLE PRAWA (prawo_id INTEGER PRIMARY KEY, pracownik_id INTEGER NOT NULL, typ_prawa_id INTEGER NOT NULL,
  wartosc INTEGER NOT NULL DEFAULT 0);
CREATE TABLE STANOWISKA (stanowisko_id INTEGER PRIMARY KEY, stanowisko_nazwa TEXT COLLATE JETTEXT NOT NULL);
CREATE TABLE TERMINY (termin_id INTEGER PRIMARY KEY, data DATETIME, godzina DATETIME, stanowisko_id INTEGER,
  dlugosc INTEGER, uwagi TEXT COLLATE JETTEXT, klient_id INTEGER, merwast_o_id INTEGER, obsluzony TEXT COLLATE JETTEXT);
CREATE TABLE TYPOWE_UWAGI (typ_uwagi_id INTEGER PRIMARY KEY, nazwa TEXT COLLATE JETTEXT NOT NULL);
CREATE TABLE TYP_TAKNIE (nazwa TEXT COLLATE JETTEXT NOT NULL, wartosc INTEGER NOT NULL);
CREATE TABLE OPCJE (opcja_id INTEGER PRIMARY KEY, aktywny INTEGER);

INSERT INTO FIRMA VALUES (1, 'Velmora', 'Kraków', 'Umowa', 'Stopka', 'Kraków', 'Należność zapłacono',
  '1899-12-30 08:00:00', '1899-12-30 16:00:00');
INSERT INTO SAMOCHODY_MODELE VALUES (1, 'Skoda Octavia', 'osobowy'), (2, 'audi A4', 'osobowy');
INSERT INTO PRACOWNICY VALUES (1, 'JK Jan Kowalski', ''), (2, 'AN Anna Nowak', '');
INSERT INTO KLIENCI (klient_id, numer, NIP, nazwa, adres_ulica, adres_kod, adres_miasto, telefon1, pracownik_id)
  VALUES (1, '00001', '111', 'Łukasz Żak', 'Długa 1', '30-001', 'Kraków', '123', 1),
         (2, '00002', '222', 'anna Nowak', 'Krótka 2', '90-001', 'Łódź', '456', NULL);
INSERT INTO MERWASTY (merwast_id, klient_id, samochod_model_id, numer, wystawienie_data, przyjecie_data,
  samochod_rejestracja, cena, przyjecie_pracownik, miejsce_przechowywania, odbior_data)
  VALUES (1, 1, 1, 'U/1/2026', '2026-01-10 00:00:00', '2026-01-10 00:00:00', 'KR123', 100.5, 'JK Jan Kowalski', 'A1', NULL),
         (2, 2, NULL, 'U/2/2026', '2026-01-20 00:00:00', '2026-01-20 00:00:00', 'WA1', 80, 'AN Anna Nowak', NULL,
          '2026-02-01 00:00:00'),
         (3, 1, 2, 'U/3/2026', '2026-02-05 00:00:00', '2026-02-05 00:00:00', 'KR999', 90, 'nikt', 'B2', NULL);
INSERT INTO TYPY_PRZEDMIOTOW (typ_przedmiotu_id, typ, rozmiar, producent, model)
  VALUES (1, 'opona', '205/55 R16', 'Dębica', 'Frigo'), (2, 'felga', '16', 'Alcar', 'X');
INSERT INTO POZYCJE (pozycja_id, merwast_id, typ_przedmiotu_id, ilosc, numer)
  VALUES (1, 1, 1, 4, '1'), (2, 1, 2, 2, '2'), (3, 2, 1, 4, '3');
INSERT INTO TYPY_PRAW VALUES (1, 'Administracja', 100), (2, 'Edycja', 200), (3, 'Usuwanie', 300), (4, 'Magazyn', 400);
INSERT INTO PRAWA (pracownik_id, typ_prawa_id, wartosc) VALUES (1, 1, 1), (1, 2, 0);
INSERT INTO STANOWISKA VALUES (1, 'Stanowisko 1');
INSERT INTO TERMINY VALUES (1, '2026-03-02 00:00:00', '1899-12-30 08:30:00', 1, 30, 'wymiana', 1, 1, '1'),
                           (2, '2026-03-02 00:00:00', '1899-12-30 10:00:00', 99, 20, 'bez klienta', NULL, NULL, NULL);
INSERT INTO TYPOWE_UWAGI (nazwa) VALUES ('bez zastrzeżeń'), ('z felgą');
INSERT INTO TYP_TAKNIE VALUES ('Nie', 0), ('Tak', 1);
INSERT INTO OPCJE VALUES (1, -1), (2, 0), (3, NULL);
)";

} // namespace

JetFixture::JetFixture() {
    // ":memory:" gives every fixture a fresh private database, so rows one test inserts never
    // reach another test; a failed open is recorded as a non-fatal failure.
    EXPECT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    // This runs before the script, so whatever the layer registers is already on the connection
    // for the schema and for every later statement.
    dao::jet::RegisterFunctions(db_);
    Exec(QString::fromUtf8(kSchema));
}

JetFixture::~JetFixture() { sqlite3_close(db_); }

void JetFixture::Exec(const QString& sql) {
    char* error = nullptr;
    // sqlite3_exec runs each statement of the text in turn, which lets the whole schema script go
    // in one call; it stops at the first statement that fails.
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
    // A failure shows the engine's text, or nothing when it gave none, followed by the SQL that
    // failed.
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << "\n" << sql.toStdString();
    sqlite3_free(error);
}

// Only the first statement of the text is compiled, and it is never stepped: syntax errors and
// unknown names show up, but errors raised while rows are produced do not. The statement is
// finalized at once.
QString JetFixture::Prepare(const QString& sql) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &stmt, nullptr);
    sqlite3_finalize(stmt);
    return rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(db_));
}

// Values are joined by "|", rows by ";" and NULL is written as "NULL". Rows (1, 'a') and (2, NULL)
// give "1|a;2|NULL", and no rows give an empty string. A prepare failure returns "ERROR: " and the
// message alone, while a failure during stepping is added as a last row after the rows already
// read.
QString JetFixture::RawRows(const QString& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return QStringLiteral("ERROR: ") + QString::fromUtf8(sqlite3_errmsg(db_));
    QStringList rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QStringList values;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            values << (sqlite3_column_type(stmt, i) == SQLITE_NULL
                           ? QStringLiteral("NULL")
                           : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i))));
        rows << values.join(QLatin1Char('|'));
    }
    // Any result other than SQLITE_DONE means the loop ended on an error, such as one raised by a
    // function during a step.
    if (rc != SQLITE_DONE)
        rows << QStringLiteral("ERROR: ") + QString::fromUtf8(sqlite3_errmsg(db_));
    sqlite3_finalize(stmt);
    return rows.join(QLatin1Char(';'));
}

// Translate runs before the engine sees anything, so text it cannot translate throws dao::DaoError
// out of this call rather than returning an "ERROR" string.
QString JetFixture::Rows(const QString& jetSql) { return RawRows(dao::jet::Translate(jetSql)); }

QString JetFixture::CreateView(const QString& name, const QString& jetSql) {
    // The double quotes make the name an identifier that keeps its case as given.
    const QString sql = QStringLiteral("CREATE VIEW \"%1\" AS %2").arg(name, dao::jet::Translate(jetSql));
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
    // The fallback "error" keeps a failure from returning the empty string that stands for
    // success.
    const QString message = rc == SQLITE_OK ? QString() : QString::fromUtf8(error ? error : "error");
    sqlite3_free(error);
    return message;
}
