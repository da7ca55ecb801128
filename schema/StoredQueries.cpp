/*
 * Builds the text of every stored query that the upgrade steps write into the database: list and
 * lookup views over deposits (MERWASTY), clients, item types, appointments and rights, plus the
 * record sources of reports 1 and 2. Each function returns a fixed string; several texts read
 * other stored queries by name, so those must exist under those names in the database. The two
 * Step-suffixed texts are the earlier forms that a step writes before the columns of the newest
 * form exist, and All pairs each current name with its newest text.
 */
#include "schema/StoredQueries.h"

namespace StoredQueries {

// Deposits must have a client because of the inner join, but the right join to SAMOCHODY_MODELE
// keeps deposits without a car model, with samochod_marka left Null. The & operator in nip_nazwa
// turns a Null NIP into an empty piece, so the value is then just " / " followed by the name.
QString V_MERWASTY() {
    return QStringLiteral(R"q(SELECT MERWASTY.*, KLIENCI.nazwa AS klient, KLIENCI.NIP, KLIENCI.adres_ulica, KLIENCI.adres_kod, KLIENCI.adres_miasto, KLIENCI.telefon1, KLIENCI.telefon2, SAMOCHODY_MODELE.nazwa AS samochod_marka, klienci.NIP & ' / ' & klienci.nazwa AS nip_nazwa FROM SAMOCHODY_MODELE RIGHT JOIN (KLIENCI INNER JOIN MERWASTY ON KLIENCI.klient_id=MERWASTY.klient_id) ON SAMOCHODY_MODELE.samochod_model_id=MERWASTY.samochod_model_id;)q");
}

// Reads the stored query V_MERWASTY_SUMY_ILOSCI and KLIENCI.numer, so it only works once both
// exist. The left join keeps deposits that have no positions, with ilosc_suma Null rather than 0.
QString V_MERWASTY_LISTA() {
    return QStringLiteral(R"q(SELECT MERWASTY.*, KLIENCI.nazwa AS klient, KLIENCI.NIP, KLIENCI.adres_ulica, KLIENCI.adres_kod, KLIENCI.adres_miasto, KLIENCI.telefon1, KLIENCI.telefon2, KLIENCI.numer AS numerK, SAMOCHODY_MODELE.nazwa AS samochod_marka, klienci.NIP & ' / ' & klienci.nazwa AS nip_nazwa, V_MERWASTY_SUMY_ILOSCI.ilosc_suma FROM SAMOCHODY_MODELE RIGHT JOIN (KLIENCI INNER JOIN (MERWASTY LEFT JOIN V_MERWASTY_SUMY_ILOSCI ON MERWASTY.merwast_id=V_MERWASTY_SUMY_ILOSCI.merwast_id) ON KLIENCI.klient_id=MERWASTY.klient_id) ON SAMOCHODY_MODELE.samochod_model_id=MERWASTY.samochod_model_id;)q");
}

// One row per deposit that has at least one position. For example, positions with ilosc 2 and 4 on
// deposit 7 give the row (7, 6); a deposit with no positions gives no row at all.
QString V_MERWASTY_SUMY_ILOSCI() {
    return QStringLiteral(R"q(SELECT POZYCJE.merwast_id, Sum(POZYCJE.ilosc) AS ilosc_suma From POZYCJE GROUP BY POZYCJE.merwast_id)q");
}

// The leading blank is part of the stored text. In opis each part is followed by one blank, so typ
// 'opona', producent 'X', rozmiar '205' and model 'Y' give "opona X 205 Y", and a Null part leaves
// two blanks next to each other.
QString V_TYPY_PRZEDMIOTOW() {
    return QStringLiteral(R"q( SELECT TYPY_PRZEDMIOTOW.typ_przedmiotu_id, [typ] & ' ' & [producent] & ' ' & [rozmiar] & ' ' & [model] AS opis, TYPY_PRZEDMIOTOW.typ, TYPY_PRZEDMIOTOW.rozmiar, TYPY_PRZEDMIOTOW.producent, TYPY_PRZEDMIOTOW.model, TYPY_PRZEDMIOTOW.samochod_model, TYPY_PRZEDMIOTOW.uwagi FROM TYPY_PRZEDMIOTOW)q");
}

// The right join keeps clients who have no employee, with pracownik Null; it reads
// KLIENCI.pracownik_id, which exists only from step 1.40. nazwa_adres looks like "Name
// (City,Street)", with no blank after the comma.
QString V_KLIENCI() {
    return QStringLiteral(R"q(SELECT KLIENCI.*, [nazwa] & ' (' & [adres_miasto] & ',' & [adres_ulica] & ')' AS nazwa_adres, [nip] & ' / ' & [nazwa] AS nip_nazwa, PRACOWNICY.dane AS pracownik FROM PRACOWNICY RIGHT JOIN KLIENCI ON PRACOWNICY.pracownik_id = KLIENCI.pracownik_id;)q");
}

// The chain of right joins keeps every TERMINY row even when the station, client or deposit is
// missing. klient_nazwa tests KLIENCI.klient_id and merwast_nazwa tests TERMINY.merwast_o_id; a
// missing one gives an empty string rather than Null.
QString V_TERMINY() {
    return QStringLiteral(R"q(SELECT TERMINY.*, STANOWISKA.stanowisko_nazwa, IIf(IsNull([KLIENCI].[klient_id]),'',[KLIENCI].[nazwa] & ' (' & [telefon1] & ')') AS klient_nazwa, IIf(IsNull([TERMINY].[merwast_o_id]),'',[MERWASTY].[numer] & ',' & [MERWASTY].[samochod_rejestracja] & ',' & [MERWASTY].[miejsce_przechowywania]) AS merwast_nazwa, KLIENCI.nazwa, KLIENCI.telefon1, MERWASTY.numer, MERWASTY.samochod_rejestracja, MERWASTY.miejsce_przechowywania, MERWASTY.odbior_data FROM STANOWISKA RIGHT JOIN (KLIENCI RIGHT JOIN (MERWASTY RIGHT JOIN TERMINY ON MERWASTY.merwast_id = TERMINY.merwast_o_id) ON KLIENCI.klient_id = TERMINY.klient_id) ON STANOWISKA.stanowisko_id = TERMINY.stanowisko_id;)q");
}

// A cross join with no condition: each employee is paired with each right type, so 3 employees and
// 4 types give 12 rows, sorted by the type's sortkey.
QString V_PRAWA_WSZYSTKIE() {
    return QStringLiteral(R"q(SELECT TYPY_PRAW.typ_prawa_id, TYPY_PRAW.nazwa, TYPY_PRAW.sortkey, PRACOWNICY.* From PRACOWNICY, TYPY_PRAW ORDER BY TYPY_PRAW.sortkey;)q");
}

// Reads V_PRAWA_WSZYSTKIE and joins PRAWA on both the employee and the right type. A pair that has
// no PRAWA row still appears, with prawo_id and wartosc Null.
QString V_PRAWA_ISTNIEJACE() {
    return QStringLiteral(R"q(SELECT V_PRAWA_WSZYSTKIE.*, PRAWA.prawo_id, PRAWA.wartosc FROM V_PRAWA_WSZYSTKIE LEFT JOIN PRAWA ON (V_PRAWA_WSZYSTKIE.typ_prawa_id=PRAWA.typ_prawa_id) AND (V_PRAWA_WSZYSTKIE.pracownik_id=PRAWA.pracownik_id)  ORDER BY V_PRAWA_WSZYSTKIE.sortkey; )q");
}

// Lists only deposits that are not yet collected, meaning that odbior_data is Null.
QString SLOW_MERWASTY() {
    return QStringLiteral(R"q(SELECT MERWASTY.merwast_id, MERWASTY.wystawienie_data, MERWASTY.numer, MERWASTY.samochod_rejestracja, MERWASTY.miejsce_przechowywania, MERWASTY.odbior_data, MERWASTY.klient_id From MERWASTY WHERE (MERWASTY.odbior_data) Is Null;)q");
}

QString SLOW_KLIENCI() {
    return QStringLiteral(R"q(SELECT KLIENCI.klient_id, KLIENCI.NIP, KLIENCI.numer, KLIENCI.nazwa, KLIENCI.adres_kod, KLIENCI.adres_miasto, KLIENCI.adres_ulica, KLIENCI.telefon1 From KLIENCI ORDER BY KLIENCI.NIP;)q");
}

// Orders by pracownik_id, so it only runs after step 1.40 has renamed the key column.
QString SLOW_PRACOWNICY() {
    return QStringLiteral(R"q(SELECT PRACOWNICY.* FROM PRACOWNICY ORDER BY PRACOWNICY.[pracownik_id];)q");
}

QString SLOW_STANOWISKA() {
    return QStringLiteral(R"q(SELECT STANOWISKA.* FROM STANOWISKA;)q");
}

QString SLOW_TYPOWE_UWAGI() {
    return QStringLiteral(R"q(SELECT * FROM TYPOWE_UWAGI ORDER BY TYPOWE_UWAGI.nazwa;)q");
}

// Sorts on the combined text, for example "Golf (osobowy)", so models sharing a name are ordered
// by typ.
QString SLOW_SAMOCHODY_MODELE() {
    return QStringLiteral(R"q(SELECT * From SAMOCHODY_MODELE ORDER BY [nazwa] & ' (' & [typ] & ')')q");
}

// FIRMA is cross joined, so each position yields one row per FIRMA row. All other joins are inner,
// so a deposit with no positions, no client or no car model yields no rows. It needs
// miejsce_przechowywania, opis_platnosci and telefon1/telefon2, which are added at step 1.30.
QString RAP_001() {
    return QStringLiteral(R"q(SELECT POZYCJE.pozycja_id, FIRMA.umowa_miejsce, FIRMA.umowa_naglowek, MERWASTY.wystawienie_data, MERWASTY.przyjecie_data, FIRMA.adres_miasto, MERWASTY.numer AS merwast_numer, KLIENCI.nazwa AS klient_nazwa, KLIENCI.adres_ulica AS klient_adres_ulica, KLIENCI.adres_kod AS klient_adres_kod, KLIENCI.adres_miasto AS klient_adres_miasto, KLIENCI.NIP AS klient_NIP, SAMOCHODY_MODELE.nazwa AS model_nazwa, MERWASTY.samochod_rejestracja, V_TYPY_PRZEDMIOTOW.opis AS przedmiot, POZYCJE.ilosc AS przedmiot_ilosc, POZYCJE.numer AS przedmiot_numer, POZYCJE.stan_bieznika AS przedmiot_stan_bieznika, POZYCJE.uwagi AS przedmiot_uwagi, MERWASTY.przyjecie_uwagi, MERWASTY.cena AS brutto, MERWASTY.przyjecie_klient, MERWASTY.przyjecie_pracownik, FIRMA.umowa_stopka, MERWASTY.odbior_data, MERWASTY.odbior_klient, MERWASTY.odbior_pracownik, MERWASTY.odbior_uwagi, MERWASTY.merwast_id, MERWASTY.miejsce_przechowywania, FIRMA.opis_platnosci, KLIENCI.telefon1 AS klient_telefon1, KLIENCI.telefon2 AS klient_telefon2 FROM FIRMA, (SAMOCHODY_MODELE INNER JOIN (KLIENCI INNER JOIN MERWASTY ON KLIENCI.klient_id=MERWASTY.klient_id) ON SAMOCHODY_MODELE.samochod_model_id=MERWASTY.samochod_model_id) INNER JOIN (V_TYPY_PRZEDMIOTOW INNER JOIN POZYCJE ON V_TYPY_PRZEDMIOTOW.typ_przedmiotu_id=POZYCJE.typ_przedmiotu_id) ON MERWASTY.merwast_id=POZYCJE.merwast_id;)q");
}

// The same joins as RAP_001, without FIRMA and its texts, plus the item type typ. Report 2's
// parameters filter this query on klient_NIP, samochod_rejestracja and przyjecie_data.
QString RAP_002() {
    return QStringLiteral(R"q(SELECT POZYCJE.pozycja_id, MERWASTY.wystawienie_data, MERWASTY.przyjecie_data, MERWASTY.numer AS merwast_numer, KLIENCI.nazwa AS klient_nazwa, KLIENCI.adres_ulica AS klient_adres_ulica, KLIENCI.adres_kod AS klient_adres_kod, KLIENCI.adres_miasto AS klient_adres_miasto, KLIENCI.NIP AS klient_NIP, SAMOCHODY_MODELE.nazwa AS model_nazwa, MERWASTY.samochod_rejestracja, V_TYPY_PRZEDMIOTOW.typ, V_TYPY_PRZEDMIOTOW.opis AS przedmiot, POZYCJE.ilosc AS przedmiot_ilosc, POZYCJE.numer AS przedmiot_numer, POZYCJE.stan_bieznika AS przedmiot_stan_bieznika, POZYCJE.uwagi AS przedmiot_uwagi, MERWASTY.przyjecie_uwagi, MERWASTY.cena AS brutto, MERWASTY.przyjecie_klient, MERWASTY.przyjecie_pracownik, MERWASTY.odbior_data, MERWASTY.odbior_klient, MERWASTY.odbior_pracownik, MERWASTY.odbior_uwagi, MERWASTY.merwast_id FROM (SAMOCHODY_MODELE INNER JOIN (KLIENCI INNER JOIN MERWASTY ON KLIENCI.klient_id = MERWASTY.klient_id) ON SAMOCHODY_MODELE.samochod_model_id = MERWASTY.samochod_model_id) INNER JOIN (V_TYPY_PRZEDMIOTOW INNER JOIN POZYCJE ON V_TYPY_PRZEDMIOTOW.typ_przedmiotu_id = POZYCJE.typ_przedmiotu_id) ON MERWASTY.merwast_id = POZYCJE.merwast_id )q");
}

// RAP_001 without miejsce_przechowywania, opis_platnosci or the client phones, so it can be stored
// before step 1.30 creates those columns.
QString RAP_001_Step120() {
    return QStringLiteral(R"q(SELECT POZYCJE.pozycja_id, FIRMA.umowa_miejsce, FIRMA.umowa_naglowek, MERWASTY.wystawienie_data, MERWASTY.przyjecie_data, FIRMA.adres_miasto, MERWASTY.numer AS merwast_numer, KLIENCI.nazwa AS klient_nazwa, KLIENCI.adres_ulica AS klient_adres_ulica, KLIENCI.adres_kod AS klient_adres_kod, KLIENCI.adres_miasto AS klient_adres_miasto, KLIENCI.NIP AS klient_NIP, SAMOCHODY_MODELE.nazwa AS model_nazwa, MERWASTY.samochod_rejestracja, V_TYPY_PRZEDMIOTOW.opis AS przedmiot, POZYCJE.ilosc AS przedmiot_ilosc, POZYCJE.numer AS przedmiot_numer, POZYCJE.stan_bieznika AS przedmiot_stan_bieznika, POZYCJE.uwagi AS przedmiot_uwagi, MERWASTY.przyjecie_uwagi, MERWASTY.cena AS brutto, MERWASTY.przyjecie_klient, MERWASTY.przyjecie_pracownik, FIRMA.umowa_stopka, MERWASTY.odbior_data, MERWASTY.odbior_klient, MERWASTY.odbior_pracownik, MERWASTY.odbior_uwagi, MERWASTY.merwast_id FROM FIRMA, (SAMOCHODY_MODELE INNER JOIN (KLIENCI INNER JOIN MERWASTY ON KLIENCI.klient_id=MERWASTY.klient_id) ON SAMOCHODY_MODELE.samochod_model_id=MERWASTY.samochod_model_id) INNER JOIN (V_TYPY_PRZEDMIOTOW INNER JOIN POZYCJE ON V_TYPY_PRZEDMIOTOW.typ_przedmiotu_id=POZYCJE.typ_przedmiotu_id) ON MERWASTY.merwast_id=POZYCJE.merwast_id;)q");
}

// V_MERWASTY_LISTA without KLIENCI.numer AS numerK, which can be stored before step 1.30 adds the
// client number.
QString V_MERWASTY_LISTA_Step125() {
    return QStringLiteral(R"q(SELECT MERWASTY.*, KLIENCI.nazwa AS klient, KLIENCI.NIP, KLIENCI.adres_ulica, KLIENCI.adres_kod, KLIENCI.adres_miasto, KLIENCI.telefon1, KLIENCI.telefon2, SAMOCHODY_MODELE.nazwa AS samochod_marka, klienci.NIP & ' / ' & klienci.nazwa AS nip_nazwa, V_MERWASTY_SUMY_ILOSCI.ilosc_suma FROM SAMOCHODY_MODELE RIGHT JOIN (KLIENCI INNER JOIN (MERWASTY LEFT JOIN V_MERWASTY_SUMY_ILOSCI ON MERWASTY.merwast_id=V_MERWASTY_SUMY_ILOSCI.merwast_id) ON KLIENCI.klient_id=MERWASTY.klient_id) ON SAMOCHODY_MODELE.samochod_model_id=MERWASTY.samochod_model_id;)q");
}

// Holds the sixteen newest texts in a fixed order; neither Step variant is included. The order is
// list order only: V_MERWASTY_LISTA comes before the sum query it reads.
QList<QPair<QString, QString>> All() {
    return {
        {QStringLiteral("V_MERWASTY"), V_MERWASTY()},
        {QStringLiteral("V_MERWASTY_LISTA"), V_MERWASTY_LISTA()},
        {QStringLiteral("V_MERWASTY_SUMY_ILOSCI"), V_MERWASTY_SUMY_ILOSCI()},
        {QStringLiteral("V_TYPY_PRZEDMIOTOW"), V_TYPY_PRZEDMIOTOW()},
        {QStringLiteral("V_KLIENCI"), V_KLIENCI()},
        {QStringLiteral("V_TERMINY"), V_TERMINY()},
        {QStringLiteral("V_PRAWA_WSZYSTKIE"), V_PRAWA_WSZYSTKIE()},
        {QStringLiteral("V_PRAWA_ISTNIEJACE"), V_PRAWA_ISTNIEJACE()},
        {QStringLiteral("SLOW_MERWASTY"), SLOW_MERWASTY()},
        {QStringLiteral("SLOW_KLIENCI"), SLOW_KLIENCI()},
        {QStringLiteral("SLOW_PRACOWNICY"), SLOW_PRACOWNICY()},
        {QStringLiteral("SLOW_STANOWISKA"), SLOW_STANOWISKA()},
        {QStringLiteral("SLOW_TYPOWE_UWAGI"), SLOW_TYPOWE_UWAGI()},
        {QStringLiteral("SLOW_SAMOCHODY_MODELE"), SLOW_SAMOCHODY_MODELE()},
        {QStringLiteral("RAP_001"), RAP_001()},
        {QStringLiteral("RAP_002"), RAP_002()},
    };
}

} // namespace StoredQueries
