/*
 * Moves the database to 1.40. It adds working hours and visit length to FIRMA, and gives clients
 * an employee. It rebuilds PRACOWNICY under the key pracownik_id, adds rights, workstations and
 * appointments, and then links the tables with relations. Finally it stores every query text that
 * reads the new columns. Order matters: KLIENCI.pracownik_id and the rebuilt PRACOWNICY must exist
 * before the back-fill, and the back-fill runs before the relations.
 */
#include "schema/StoredQueries.h"
#include "schema/modAktualizacje.h"
#include "schema/modDataBaseManipulation.h"

#include "platform/dao/DaoTypes.h"

#include <optional>

namespace modAktualizacje {

namespace {

// A client gets the employee named by the intake of their earliest deposit that names one.
void FillClientsEmployee() {
    // Walks all clients in key order as an editable dynaset. For each one, a second query finds
    // the employee by matching the deposit's przyjecie_pracownik text to PRACOWNICY.dane.
    auto klienci = UpgradeDatabase->OpenRecordset(QStringLiteral("SELECT * FROM KLIENCI ORDER BY klient_id"),
                                                  dao::dbOpenDynaset);
    while (!klienci->EOF_()) {
        auto pracownik = UpgradeDatabase->OpenRecordset(
            QStringLiteral("SELECT TOP 1 P.pracownik_id FROM MERWASTY as D  INNER JOIN PRACOWNICY AS P ON "
                           "D.przyjecie_pracownik = P.dane Where d.klient_id = ") +
                klienci->Fields(QStringLiteral("klient_id")).Value().toString() +
                QStringLiteral(" ORDER BY D.merwast_id"),
            dao::dbOpenDynaset);
        // A client with no deposit, or whose deposits name no known employee, keeps pracownik_id
        // unset.
        if (!pracownik->EOF_()) {
            klienci->Edit();
            // Field 0 is P.pracownik_id, the only column that the inner query selects.
            klienci->Fields(QStringLiteral("pracownik_id")).SetValue(pracownik->Fields(0).Value());
            klienci->Update();
        }
        pracownik->Close();
        klienci->MoveNext();
    }
    klienci->Close();
}

} // namespace

void UpgradeTo140() {
    using namespace modDataBaseManipulation;
    const QString empty = QStringLiteral("");
    const QString none;
    const auto noDefault = std::nullopt;
    const QString indeks = QStringLiteral("indeks");

    NewField(QStringLiteral("FIRMA"), QStringLiteral("godz_od"), 8, none, noDefault, QStringLiteral("#08:00:00#"),
             false, none);
    NewField(QStringLiteral("FIRMA"), QStringLiteral("godz_do"), 8, none, noDefault, QStringLiteral("#16:00:00#"),
             false, none);
    NewField(QStringLiteral("FIRMA"), QStringLiteral("wizyta_dlugosc"), 3, none, QVariant(QStringLiteral("15")),
             QStringLiteral("15"), false, none);
    // Must exist before FillClientsEmployee writes into it below.
    NewField(QStringLiteral("KLIENCI"), QStringLiteral("pracownik_id"), 4, none, noDefault, none, false, indeks);
    NewField(QStringLiteral("KLIENCI"), QStringLiteral("zrodlo"), 10, QStringLiteral("50"), QVariant(empty), none,
             false, none);

    // PRACOWNICY is rebuilt with the key renamed; keys and dane stay, passwords become empty.
    SQLExecution(QStringLiteral("SELECT pracownk_id as pracownik_id,dane INTO PRACOWNICY2 FROM PRACOWNICY"));
    // The old table is dropped before the new one is created under the same name, so the copy in
    // PRACOWNICY2 is the only source in between.
    SQLExecution(QStringLiteral("DROP TABLE PRACOWNICY"));
    CreateTable(QStringLiteral("PRACOWNICY"), QStringLiteral("pracownik_id"));
    NewField(QStringLiteral("PRACOWNICY"), QStringLiteral("dane"), 10, QStringLiteral("100"), QVariant(empty), none,
             true, none);
    NewField(QStringLiteral("PRACOWNICY"), QStringLiteral("haslo"), 10, QStringLiteral("50"), QVariant(empty), none,
             false, none);
    // The keys are copied explicitly, so every employee keeps the id that KLIENCI and the name
    // matching rely on.
    SQLExecution(QStringLiteral("INSERT INTO PRACOWNICY (PRACOWNIK_ID,DANE,HASLO) SELECT pracownik_id,dane,'' as haslo "
                                "FROM PRACOWNICY2"));
    SQLExecution(QStringLiteral("DROP TABLE PRACOWNICY2"));
    // Runs after the rebuild because its query reads P.pracownik_id, the new key name.
    FillClientsEmployee();

    CreateTable(QStringLiteral("TYPY_PRAW"), QStringLiteral("typ_prawa_id"));
    NewField(QStringLiteral("TYPY_PRAW"), QStringLiteral("nazwa"), 10, QStringLiteral("100"), noDefault, none, true,
             none);
    NewField(QStringLiteral("TYPY_PRAW"), QStringLiteral("sortkey"), 4, none, QVariant(0), none, false, none);
    AddIndex(QStringLiteral("TYPY_PRAW"), QStringLiteral("typ_prawa_id"), false, false, QStringLiteral("typ_prawa_id"));
    // The sortkeys 100 to 400 set the order in which V_PRAWA_WSZYSTKIE lists the rights.
    SQLExecution(QStringLiteral("INSERT INTO TYPY_PRAW (typ_prawa_id,nazwa,sortkey) values (1,'Dostęp do "
                                "\"Administracja\" - serwis, pracownicy, słowniki, ...', 100)"));
    SQLExecution(QStringLiteral("INSERT INTO TYPY_PRAW (typ_prawa_id,nazwa,sortkey) values (2,'Dostęp do "
                                "\"Obsługa merwastów\"- edytowanie danych', 200)"));
    SQLExecution(QStringLiteral("INSERT INTO TYPY_PRAW (typ_prawa_id,nazwa,sortkey) values (3,'Dostęp do "
                                "\"Obsługa merwastów\"- usuwanie danych', 300)"));
    SQLExecution(QStringLiteral("INSERT INTO TYPY_PRAW (typ_prawa_id,nazwa,sortkey) values (4,'Dostęp do "
                                "\"Magazyn\" - tylko zmiana miejsca położenia merwastu', 400)"));

    CreateTable(QStringLiteral("PRAWA"), QStringLiteral("prawo_id"));
    NewField(QStringLiteral("PRAWA"), QStringLiteral("pracownik_id"), 4, none, noDefault, none, true, indeks);
    NewField(QStringLiteral("PRAWA"), QStringLiteral("typ_prawa_id"), 4, none, noDefault, none, true, indeks);
    NewField(QStringLiteral("PRAWA"), QStringLiteral("wartosc"), 3, none, QVariant(0), none, true, none);
    // Gives each current employee every right with wartosc 1: 3 employees and 4 types make 12
    // rows. Employees added later get no rows here, and V_PRAWA_ISTNIEJACE shows their rights as
    // Null.
    SQLExecution(QStringLiteral("INSERT INTO PRAWA (pracownik_id, typ_prawa_id, wartosc) SELECT "
                                "PRACOWNICY.pracownik_id, TYPY_PRAW.typ_prawa_id, 1 as wartosc FROM PRACOWNICY, "
                                "TYPY_PRAW"));

    CreateTable(QStringLiteral("STANOWISKA"), QStringLiteral("stanowisko_id"));
    NewField(QStringLiteral("STANOWISKA"), QStringLiteral("stanowisko_nazwa"), 10, QStringLiteral("50"), noDefault,
             none, true, none);
    AddIndex(QStringLiteral("STANOWISKA"), QStringLiteral("stanowisko_id"), false, false,
             QStringLiteral("stanowisko_id"));
    AddIndex(QStringLiteral("STANOWISKA"), QStringLiteral("stanowisko_nazwa"), false, true,
             QStringLiteral("stanowisko_nazwa"));
    // The sample appointment inserted below uses stanowisko_id 1, so it needs this row.
    SQLExecution(QStringLiteral("INSERT INTO STANOWISKA (stanowisko_id, stanowisko_nazwa) values (1, 'Stanowisko 1')"));

    const QString terminy = QStringLiteral("TERMINY");
    CreateTable(terminy, QStringLiteral("termin_id"));
    NewField(terminy, QStringLiteral("data"), 8, none, noDefault, none, false, none);
    NewField(terminy, QStringLiteral("godzina"), 8, none, noDefault, none, false, none);
    NewField(terminy, QStringLiteral("stanowisko_id"), 4, none, noDefault, none, false, indeks);
    NewField(terminy, QStringLiteral("dlugosc"), 3, none, noDefault, none, false, none);
    NewField(terminy, QStringLiteral("uwagi"), 10, QStringLiteral("250"), noDefault, none, false, none);
    NewField(terminy, QStringLiteral("klient_id"), 4, none, noDefault, none, false, indeks);
    // V_TERMINY joins this column to MERWASTY.merwast_id.
    NewField(terminy, QStringLiteral("merwast_o_id"), 4, none, noDefault, none, false, indeks);
    NewField(terminy, QStringLiteral("obsluzony"), 10, QStringLiteral("50"), noDefault, none, false, none);
    AddIndex(terminy, QStringLiteral("termin_id"), false, false, QStringLiteral("termin_id"));

    // After the back-fills, so the existing rows already satisfy the relations.
    const auto L = [](const char* s) { return QString::fromLatin1(s); };
    AddRelation(L("MERWASTY"), L("TERMINY"), L("merwast_id"), L("merwast_o_id"), 4352);
    AddRelation(L("KLIENCI"), L("TERMINY"), L("klient_id"), L("klient_id"), 4352);
    // The back-fill copies ids only from PRACOWNICY, so every filled KLIENCI.pracownik_id matches
    // an existing employee.
    AddRelation(L("PRACOWNICY"), L("KLIENCI"), L("pracownik_id"), L("pracownik_id"), 256);
    AddRelation(L("PRACOWNICY"), L("PRAWA"), L("pracownik_id"), L("pracownik_id"), 4352);
    AddRelation(L("STANOWISKA"), L("TERMINY"), L("stanowisko_id"), L("stanowisko_id"), 256);
    AddRelation(L("TYPY_PRAW"), L("PRAWA"), L("typ_prawa_id"), L("typ_prawa_id"), 256);
    AddRelation(L("JANUS_WIDOKI"), L("JANUS_WIDOKI_DOMYSLNE"), L("janus_widok_id"), L("janus_widok_id"), 4352);
    AddRelation(L("KLIENCI"), L("MERWASTY"), L("klient_id"), L("klient_id"), 256);
    AddRelation(L("TYPY_PRZEDMIOTOW"), L("POZYCJE"), L("typ_przedmiotu_id"), L("typ_przedmiotu_id"), 256);
    AddRelation(L("SAMOCHODY_MODELE"), L("MERWASTY"), L("samochod_model_id"), L("samochod_model_id"), 256);
    AddRelation(L("MERWASTY"), L("POZYCJE"), L("merwast_id"), L("merwast_id"), 4352);

    SQLExecution(QStringLiteral("DELETE FROM SLOWNIKI WHERE slownik_id = 26"));
    SQLExecution(QStringLiteral("DELETE FROM SLOWNIKI WHERE slownik_id = 27"));
    // These are the same names that step 1.30 sets, so running them again leaves the rows as they
    // are.
    SQLExecution(QStringLiteral(
        "UPDATE RAP_wydruki_raportow SET nazwa = 'etykieta - mała' where raport_id = 1 and wydruk_nr = 2"));
    SQLExecution(QStringLiteral(
        "UPDATE RAP_wydruki_raportow SET nazwa = 'etykieta - 4 na A4' where raport_id = 1 and wydruk_nr = 6"));

    // Placeholders first, so that every text below is set the same way.
    for (const char* name : {"SLOW_MERWASTY", "SLOW_STANOWISKA", "V_PRAWA_WSZYSTKIE", "V_PRAWA_ISTNIEJACE", "V_TERMINY"})
        InsertQuery(L(name), QStringLiteral("SELECT 1"));
    // SLOW_PRACOWNICY, V_KLIENCI and V_PRAWA_* are given texts that read pracownik_id, which
    // exists only after the rebuild above.
    UpdateQueries(L("SLOW_MERWASTY"), StoredQueries::SLOW_MERWASTY());
    UpdateQueries(L("SLOW_KLIENCI"), StoredQueries::SLOW_KLIENCI());
    UpdateQueries(L("SLOW_PRACOWNICY"), StoredQueries::SLOW_PRACOWNICY());
    UpdateQueries(L("SLOW_STANOWISKA"), StoredQueries::SLOW_STANOWISKA());
    UpdateQueries(L("SLOW_TYPOWE_UWAGI"), StoredQueries::SLOW_TYPOWE_UWAGI());
    UpdateQueries(L("V_MERWASTY"), StoredQueries::V_MERWASTY());
    UpdateQueries(L("V_MERWASTY_LISTA"), StoredQueries::V_MERWASTY_LISTA());
    UpdateQueries(L("V_KLIENCI"), StoredQueries::V_KLIENCI());
    UpdateQueries(L("V_TERMINY"), StoredQueries::V_TERMINY());
    UpdateQueries(L("V_PRAWA_ISTNIEJACE"), StoredQueries::V_PRAWA_ISTNIEJACE());
    UpdateQueries(L("V_PRAWA_WSZYSTKIE"), StoredQueries::V_PRAWA_WSZYSTKIE());
    UpdateQueries(L("RAP_001"), StoredQueries::RAP_001());

    SetUnicodeComp(L("JANUS_WIDOKI"), L("janus_nazwa"));
    SetUnicodeComp(L("JANUS_WIDOKI_DOMYSLNE"), L("janus_nazwa"));
    SetUnicodeComp(L("SLOWNIKI_RELACJE"), L("sql"));

    // No client or deposit is given, so V_TERMINY shows this row with empty klient_nazwa and
    // merwast_nazwa.
    SQLExecution(QStringLiteral("INSERT INTO TERMINY(data, godzina, stanowisko_id, dlugosc, uwagi) VALUES "
                                "(#2014-05-01#, #8:30#, 1, 20, 'Przykładowy termin')"));
    SQLExecution(
        QStringLiteral("Insert into slowniki (name, query, sortkey) values ('Stanowiska', 'SLOW_STANOWISKA', 0)"));
    // Must come last so the runner records 140.
    DatabaseVersion = 140;
}

} // namespace modAktualizacje
