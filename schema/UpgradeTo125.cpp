/*
 * Moves the database to 1.25. It adds three FIRMA settings and the two-row yes/no table
 * TYP_TAKNIE, stores the list, quantity-sum and report 2 queries, and rewrites the item-type and
 * car-model query texts to their current forms.
 */
#include "schema/StoredQueries.h"
#include "schema/modAktualizacje.h"
#include "schema/modDataBaseManipulation.h"

namespace modAktualizacje {

void UpgradeTo125() {
    using namespace modDataBaseManipulation;
    NewField(QStringLiteral("FIRMA"), QStringLiteral("def_etykieta"), 4, QStringLiteral("255"),
             QVariant(QStringLiteral("")), QString(), false, QString());
    NewField(QStringLiteral("FIRMA"), QStringLiteral("def_wydruk_drukarka"), 3, QString(), QVariant(QStringLiteral("0")),
             QStringLiteral("0"), false, QString());
    NewField(QStringLiteral("FIRMA"), QStringLiteral("def_kopia_umowy"), 3, QString(), QVariant(QStringLiteral("0")),
             QStringLiteral("0"), false, QString());
    CreateTableTakNie(QStringLiteral("TYP_TAKNIE"), QStringLiteral("nazwa"), QStringLiteral("wartosc"));
    // TYP_TAKNIE maps 'Nie' to 0 and 'Tak' to 1. The table is created empty, so these are its only
    // rows.
    SQLExecution(QStringLiteral("Insert into TYP_TAKNIE values ('Nie', 0)"));
    SQLExecution(QStringLiteral("Insert into TYP_TAKNIE values ('Tak', 1)"));
    // The client number exists only from step 1.30 on.
    InsertQuery(QStringLiteral("V_MERWASTY_LISTA"), StoredQueries::V_MERWASTY_LISTA_Step125());
    InsertQuery(QStringLiteral("V_MERWASTY_SUMY_ILOSCI"), StoredQueries::V_MERWASTY_SUMY_ILOSCI());
    UpdateQueries(QStringLiteral("V_TYPY_PRZEDMIOTOW"), StoredQueries::V_TYPY_PRZEDMIOTOW());
    // Only report 2's record source; the rows that define report 2 in the report tables are added
    // by step 1.30.
    InsertQuery(QStringLiteral("RAP_002"), StoredQueries::RAP_002());
    UpdateQueries(QStringLiteral("SLOW_SAMOCHODY_MODELE"), StoredQueries::SLOW_SAMOCHODY_MODELE());
    // Must be the last statement, since the runner records this value as the new version.
    DatabaseVersion = 125;
}

} // namespace modAktualizacje
