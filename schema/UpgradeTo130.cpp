/*
 * Moves the database to 1.30. It adds a client number and date, storage place and production-year
 * columns, a table of standard remarks with its dictionary entry, and report 2's definition rows.
 * It then switches V_MERWASTY_LISTA and RAP_001 to their newest texts, which need the columns
 * added earlier in the same step.
 */
#include "schema/StoredQueries.h"
#include "schema/modAktualizacje.h"
#include "schema/modDataBaseManipulation.h"

#include "platform/dao/DaoTypes.h"

#include <optional>

namespace modAktualizacje {

namespace {

// Every client gets a number in key order, also one that had a number before.
void NumberClients() {
    // Opened as a dynaset so that rows can be edited in place while walking them in klient_id
    // order.
    auto klienci = UpgradeDatabase->OpenRecordset(QStringLiteral("SELECT * FROM KLIENCI ORDER BY klient_id"),
                                                  dao::dbOpenDynaset);
    qint32 counter = 1;
    while (!klienci->EOF_()) {
        klienci->Edit();
        // Zero-padded to at least five digits: counter 7 gives "00007". Width 5 does not cut
        // longer numbers, so client 100000 gets "100000".
        klienci->Fields(QStringLiteral("numer")).SetValue(QStringLiteral("%1").arg(counter, 5, 10, QLatin1Char('0')));
        klienci->Update();
        klienci->MoveNext();
        ++counter;
    }
    klienci->Close();
}

} // namespace

void UpgradeTo130() {
    using namespace modDataBaseManipulation;
    const QString empty = QStringLiteral("");
    NewField(QStringLiteral("FIRMA"), QStringLiteral("szablon_numerowania_k"), 10, QStringLiteral("20"), QVariant(empty),
             QStringLiteral("'NNNNN'"), false, QString());
    NewField(QStringLiteral("FIRMA"), QStringLiteral("opis_platnosci"), 10, QStringLiteral("50"), std::nullopt,
             QStringLiteral("'Należność zapłacono'"), false, QString());
    NewField(QStringLiteral("KLIENCI"), QStringLiteral("data"), 8, QString(), QVariant(QStringLiteral("now()")),
             QString(), true, QString());
    NewField(QStringLiteral("KLIENCI"), QStringLiteral("numer"), 10, QStringLiteral("20"), QVariant(empty), QString(),
             true, QStringLiteral("unique"));
    // Runs right after numer exists. The counter gives each client a different value, so the
    // numbers do not repeat.
    NumberClients();
    NewField(QStringLiteral("MERWASTY"), QStringLiteral("miejsce_przechowywania"), 10, QStringLiteral("50"),
             std::nullopt, QString(), false, QString());
    NewField(QStringLiteral("TYPY_PRZEDMIOTOW"), QStringLiteral("rok_produkcji"), 10, QStringLiteral("20"),
             std::nullopt, QString(), false, QString());
    NewField(QStringLiteral("POZYCJE"), QStringLiteral("rok_produkcji"), 10, QStringLiteral("20"), std::nullopt,
             QString(), false, QString());
    CreateTable(QStringLiteral("TYPOWE_UWAGI"), QStringLiteral("typ_uwagi_id"));
    NewField(QStringLiteral("TYPOWE_UWAGI"), QStringLiteral("nazwa"), 10, QStringLiteral("50"), QVariant(empty),
             QString(), true, QString());
    SQLExecution(QStringLiteral("Insert into TYPOWE_UWAGI (nazwa) VALUES ('bez zastrzeżeń')"));
    SQLExecution(QStringLiteral("Insert into TYPOWE_UWAGI (nazwa) VALUES ('z felgą')"));
    InsertQuery(QStringLiteral("SLOW_TYPOWE_UWAGI"), QStringLiteral("SELECT * FROM TYPOWE_UWAGI ORDER BY nazwa;"));
    // The new dictionary entry names the table TYPOWE_UWAGI in its query column, not the query
    // SLOW_TYPOWE_UWAGI.
    SQLExecution(
        QStringLiteral("Insert into slowniki (name, query, sortkey) values ('Uwagi przedmiotu', 'TYPOWE_UWAGI', 0)"));
    // Possible only now that KLIENCI.numer exists, since the new text reads it as numerK.
    UpdateQueries(QStringLiteral("V_MERWASTY_LISTA"), StoredQueries::V_MERWASTY_LISTA());
    // Depends on miejsce_przechowywania and opis_platnosci being added above in this same step.
    UpdateQueries(QStringLiteral("RAP_001"), StoredQueries::RAP_001());
    SQLExecution(QStringLiteral(
        "UPDATE RAP_wydruki_raportow SET nazwa = 'etykieta - mała' where raport_id = 1 and wydruk_nr = 2"));
    SQLExecution(QStringLiteral(
        "UPDATE RAP_wydruki_raportow SET nazwa = 'etykieta - 4 na A4' where raport_id = 1 and wydruk_nr = 6"));
    SQLExecution(QStringLiteral("UPDATE RAP_wydruki_raportow SET nazwa = 'wydruk dokumentu przechowania (umowy)' "
                                "where raport_id = 1 and wydruk_nr = 1"));
    SQLExecution(QStringLiteral("Insert into RAP_wydruki_raportow (raport_id, wydruk_nr, nazwa, raport_tytul, plik) "
                                "values (1, 8, 'etykieta - 6.5 x 10','', '.\\raporty\\r001008.rpt')"));
    // Report 2 is wired up over the following rows: its header, three parameters numbered 1 to 3
    // that all name RAP_002, printout 7 with its file, a call whose three '?' slots and @ names
    // follow the parameter order, and its entry on the list.
    SQLExecution(QStringLiteral("INSERT INTO RAP_RAPORTY (raport_id,opis, selekcja) values (2, 'magazyn', '')"));
    SQLExecution(QStringLiteral("INSERT INTO RAP_PARAMETRY_RAPORTOW VALUES(2,1,'klient_nip',0,'klient:',0,'nip',"
                                "'klienci','','','','','?',0,'','',0,0,1,'RAP_002','{klient_nip}',0,'klient:')"));
    SQLExecution(QStringLiteral("INSERT INTO RAP_PARAMETRY_RAPORTOW VALUES(2,2,'samochod',0,'samochód:',0,"
                                "'samochod_rejestracja','merwasty','','','','','?',1,'','',0,0,1,'RAP_002',"
                                "'{samochod_rejestracja}',0, 'rejestracja samochodu:')"));
    SQLExecution(QStringLiteral("INSERT INTO RAP_PARAMETRY_RAPORTOW VALUES(2,3,'przyjecie_data',0,'data przyjęcia:',2,"
                                "'','','','','','','pomiędzy',0,'','',0,0,0,'RAP_002','{przyjecie_data}',0,"
                                "'data przyjęcia:')"));
    SQLExecution(QStringLiteral("INSERT INTO RAP_WYDRUKI_RAPORTOW  VALUES(2,7,'saldo ilości wg typu przedmiotu',"
                                "'Saldo ilości przedmiotów danego typu','.\\raporty\\r002007.rpt')"));
    SQLExecution(QStringLiteral("Insert into Rap_wywolania_raportow VALUES(2,'Zestawienia o przedmiotach',2,'?;?;?', "
                                "7,'@klient_nip;@samochod_rejestracja;@przyjecie_data',0)"));
    SQLExecution(QStringLiteral("Insert into RAP_wywolania_na_liscie  VALUES(2,1)"));
    // Must come last so the runner records 130.
    DatabaseVersion = 130;
}

} // namespace modAktualizacje
