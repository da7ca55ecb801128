/*
 * Fills the base tables with their fixed rows through plain statements: the version, the company,
 * the administrator employee, two dictionary entries and, through ReportDefinitions, the report
 * rows.
 */
#include "schema/BaseSchema.h"

#include "schema/ReportDefinitions.h"
#include "schema/modDataBaseManipulation.h"

namespace BaseSchema {

void InsertRows() {
    using modDataBaseManipulation::SQLExecution;
    // The version is written as text, with a decimal comma.
    SQLExecution(QStringLiteral("INSERT INTO STALE (WersjaBazy) VALUES ('1,0')"));
    // Exactly one company row: RAP_001 joins it without a condition.
    SQLExecution(QStringLiteral(
        "INSERT INTO FIRMA (nazwa, nip, adres_ulica, adres_kod, adres_miasto, telefon, umowa_naglowek, "
        "umowa_stopka, umowa_miejsce, cena_standardowa, domyslny_pracownik, szablon_numerowania) VALUES "
        "('Nazwa firmy', '', '', '', '', '', 'Umowa przechowania', "
        "'Przedmioty wydaje się za okazaniem dokumentu przechowania.', '', 0, '") +
                 AdministratorName + QStringLiteral("', 'NNNN(R)/RRRR')"));
    // Employee 1 gets an empty password, and FIRMA's default employee names the same
    // AdministratorName.
    SQLExecution(QStringLiteral("INSERT INTO PRACOWNICY (pracownk_id, dane, haslo) VALUES (1, '") + AdministratorName +
                 QStringLiteral("', '')"));
    // The query column holds a table name, and sortkey orders the two entries as 1 and 2.
    SQLExecution(QStringLiteral("INSERT INTO SLOWNIKI (name, query, sortkey, hidden_count, enabled_count) VALUES "
                                "('Modele samochodów', 'SAMOCHODY_MODELE', 1, 1, 1)"));
    SQLExecution(QStringLiteral("INSERT INTO SLOWNIKI (name, query, sortkey, hidden_count, enabled_count) VALUES "
                                "('Typy przedmiotów', 'TYPY_PRZEDMIOTOW', 2, 1, 1)"));
    ReportDefinitions::InsertBaseRows();
}

} // namespace BaseSchema
