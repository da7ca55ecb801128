/*
 * Defines the report tables and the rows of the one base report. CreateTables makes five tables
 * with plain statements and gives three of them a primary key through AddIndex. InsertBaseRows
 * then adds report 1, 'umowa', with two printouts. BaseSchema calls both, the rows only after the
 * tables.
 */
#include "schema/ReportDefinitions.h"

#include "schema/modDataBaseManipulation.h"

#include <QStringList>

namespace ReportDefinitions {

using modDataBaseManipulation::SQLExecution;

void CreateTables() {
    using modDataBaseManipulation::AddIndex;
    // Rows are inserted by position, so the columns stand in the report control's order.
    SQLExecution(QStringLiteral("CREATE TABLE RAP_RAPORTY (raport_id Long NOT NULL, opis Text(255), selekcja Memo)"));
    // Primary key named PrimaryKey, on raport_id alone.
    AddIndex(QStringLiteral("RAP_RAPORTY"), QStringLiteral("raport_id"), true, true, QStringLiteral("PrimaryKey"));
    SQLExecution(QStringLiteral("CREATE TABLE RAP_WYDRUKI_RAPORTOW (raport_id Long NOT NULL, wydruk_nr Long NOT NULL, "
                                "nazwa Text(255), raport_tytul Text(255), plik Text(255))"));
    // The key spans raport_id and wydruk_nr, so one report can hold several numbered printouts,
    // such as 1/1 and 1/2 below.
    AddIndex(QStringLiteral("RAP_WYDRUKI_RAPORTOW"), QStringLiteral("raport_id"), true, true,
             QStringLiteral("PrimaryKey"), {QStringLiteral("wydruk_nr")});
    SQLExecution(QStringLiteral(
        "CREATE TABLE RAP_PARAMETRY_RAPORTOW (raport_id Long NOT NULL, parametr_nr Long NOT NULL, nazwa Text(255), "
        "opcja1 Long, etykieta Text(255), rodzaj Long, kolumna Text(255), tabela Text(255), opcja2 Text(255), "
        "opcja3 Text(255), opcja4 Text(255), opcja5 Text(255), porownanie Text(255), opcja6 Long, opcja7 Text(255), "
        "opcja8 Text(255), opcja9 Long, opcja10 Long, opcja11 Long, zapytanie Text(255), znacznik Text(255), "
        "opcja12 Long, podpis Text(255))"));
    // Parameters are keyed the same way, by report and parameter number.
    AddIndex(QStringLiteral("RAP_PARAMETRY_RAPORTOW"), QStringLiteral("raport_id"), true, true,
             QStringLiteral("PrimaryKey"), {QStringLiteral("parametr_nr")});
    // The two call tables get no index.
    SQLExecution(QStringLiteral("CREATE TABLE Rap_wywolania_raportow (raport_id Long, tytul Text(255), opcja1 Long, "
                                "znaki Text(255), wydruk_nr Long, parametry Text(255), opcja2 Long)"));
    SQLExecution(QStringLiteral("CREATE TABLE RAP_wywolania_na_liscie (raport_id Long, kolejnosc Long)"));
}

void InsertBaseRows() {
    SQLExecution(QStringLiteral("INSERT INTO RAP_RAPORTY (raport_id, opis, selekcja) VALUES (1, 'umowa', '')"));
    // With no column list, the values fill raport_id, wydruk_nr, nazwa, raport_tytul and plik in
    // their declared order. The doubled backslash in C++ puts a single one into the relative path.
    SQLExecution(QStringLiteral("INSERT INTO RAP_WYDRUKI_RAPORTOW VALUES (1, 1, 'umowa', 'Umowa przechowania', "
                                "'.\\raporty\\r001001.rpt')"));
    SQLExecution(QStringLiteral("INSERT INTO RAP_WYDRUKI_RAPORTOW VALUES (1, 2, 'naklejki', 'Naklejki', "
                                "'.\\raporty\\r001002.rpt')"));
}

} // namespace ReportDefinitions
