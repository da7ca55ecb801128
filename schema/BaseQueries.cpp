/*
 * Hands the base database's stored queries to modDataBaseManipulation::InsertQuery as pairs of a
 * name and a Jet SQL text, in two groups: queries that later upgrade steps replace, and queries
 * only the base defines. The texts use Jet's & operator to join text columns into display fields
 * such as opis and nazwa_adres. InsertQueries runs last in BaseSchema::Build, after the tables and
 * rows exist.
 */
#include "schema/BaseSchema.h"

#include "schema/StoredQueries.h"
#include "schema/modDataBaseManipulation.h"

namespace BaseSchema {

void InsertQueries() {
    using modDataBaseManipulation::InsertQuery;
    // Queries that the steps redefine, with texts that read the base tables.
    InsertQuery(QStringLiteral("RAP_001"), StoredQueries::RAP_001_Step120());
    // opis joins type, maker and size with single spaces: 'opona zimowa', 'Dębica' and '205/55
    // R16' give 'opona zimowa Dębica 205/55 R16'.
    InsertQuery(QStringLiteral("V_TYPY_PRZEDMIOTOW"),
                QStringLiteral("SELECT TYPY_PRZEDMIOTOW.*, [typ] & ' ' & [producent] & ' ' & [rozmiar] AS opis FROM "
                               "TYPY_PRZEDMIOTOW;"));
    InsertQuery(QStringLiteral("SLOW_SAMOCHODY_MODELE"), QStringLiteral("SELECT * FROM SAMOCHODY_MODELE ORDER BY nazwa;"));
    InsertQuery(QStringLiteral("V_MERWASTY"), StoredQueries::V_MERWASTY());
    // nazwa_adres reads like 'Jan Kowalski (Warszawa,ul. Lipowa 12)' and nip_nazwa like
    // '5213001122 / Jan Kowalski'.
    InsertQuery(QStringLiteral("V_KLIENCI"),
                QStringLiteral("SELECT KLIENCI.*, [nazwa] & ' (' & [adres_miasto] & ',' & [adres_ulica] & ')' AS "
                               "nazwa_adres, [nip] & ' / ' & [nazwa] AS nip_nazwa FROM KLIENCI;"));
    InsertQuery(QStringLiteral("SLOW_KLIENCI"),
                QStringLiteral("SELECT KLIENCI.klient_id, KLIENCI.NIP, KLIENCI.nazwa FROM KLIENCI ORDER BY KLIENCI.NIP;"));
    InsertQuery(QStringLiteral("SLOW_PRACOWNICY"),
                QStringLiteral("SELECT PRACOWNICY.* FROM PRACOWNICY ORDER BY PRACOWNICY.pracownk_id;"));

    // Queries that only the supplied database defines; no step touches them.
    InsertQuery(QStringLiteral("V_POZYCJE"),
                QStringLiteral("SELECT POZYCJE.*, TYPY_PRZEDMIOTOW.typ & ' ' & TYPY_PRZEDMIOTOW.producent & ' ' & "
                               "TYPY_PRZEDMIOTOW.rozmiar & ' ' & TYPY_PRZEDMIOTOW.model AS opis FROM POZYCJE LEFT JOIN "
                               "TYPY_PRZEDMIOTOW ON POZYCJE.typ_przedmiotu_id = TYPY_PRZEDMIOTOW.typ_przedmiotu_id;"));
    InsertQuery(QStringLiteral("V_SAMOCHODY_MODELE"),
                QStringLiteral("SELECT SAMOCHODY_MODELE.samochod_model_id, [nazwa] & ' (' & [typ] & ')' AS opis, "
                               "SAMOCHODY_MODELE.nazwa, SAMOCHODY_MODELE.typ FROM SAMOCHODY_MODELE ORDER BY "
                               "SAMOCHODY_MODELE.nazwa;"));
    // The INNER JOIN drops default entries whose janus_widok_id has no saved view row.
    InsertQuery(QStringLiteral("V_JANUS_WIDOKI_DOMYSLNE"),
                QStringLiteral("SELECT JANUS_WIDOKI_DOMYSLNE.user_id, JANUS_WIDOKI_DOMYSLNE.janus_nazwa, "
                               "JANUS_WIDOKI.janus_widok_id, JANUS_WIDOKI.widok_nazwa, JANUS_WIDOKI.wartoscMEMO FROM "
                               "JANUS_WIDOKI_DOMYSLNE INNER JOIN JANUS_WIDOKI ON JANUS_WIDOKI_DOMYSLNE.janus_widok_id = "
                               "JANUS_WIDOKI.janus_widok_id;"));
    InsertQuery(QStringLiteral("V_JANUS_FILTRY_DOMYSLNE"),
                QStringLiteral("SELECT JANUS_FILTRY_DOMYSLNE.janus_nazwa, JANUS_FILTRY_DOMYSLNE.user_id, "
                               "JANUS_FILTRY_DOMYSLNE.janus_filtr_id FROM JANUS_FILTRY_DOMYSLNE;"));
}

} // namespace BaseSchema
