/*
 * Writes demo and benchmark rows into UpgradeDatabase with plain INSERT statements built by
 * QString::arg. Insert adds car models and item types first, then clients with explicit keys 1 to
 * 6. It then adds contracts with keys 1 to 8, which point at those clients, models and item types
 * by position, with four items per contract, followed by saved-view and filter defaults, a station
 * and appointments. InsertContracts instead reads the current highest keys with MaxKey and numbers
 * new clients and contracts after them, so it works on a filled database and can run more than
 * once. Dates go through JetDate and names through Quoted.
 */
#include "schema/DemoData.h"

#include "frame/basCommonSql.h"
#include "schema/BaseSchema.h"
#include "schema/modAktualizacje.h"
#include "schema/modDataBaseManipulation.h"

#include <QStringList>

namespace DemoData {

namespace {

using modDataBaseManipulation::SQLExecution;

// The Jet date literal for `d`, as basCommon::SqlDate formats it.
QString JetDate(const QDate& d) {
    return basCommon::SqlDate(QVariant(d));
}

// Wraps the text in single quotes after basCommon::SqlEscapeQuotes, for names that go into a
// statement as SQL values.
QString Quoted(const QString& text) {
    return QLatin1Char('\'') + basCommon::SqlEscapeQuotes(text) + QLatin1Char('\'');
}

// Max over an empty table is Null, which comes out as 0. Callers therefore take 0 to mean no rows
// and use MaxKey + 1 as the next free key.
int MaxKey(const QString& table, const QString& key) {
    auto rs = modAktualizacje::UpgradeDatabase->OpenRecordset(QStringLiteral("SELECT Max(") + key +
                                                              QStringLiteral(") AS m FROM ") + table);
    const QVariant m = rs->Fields(0).Value();
    rs->Close();
    return m.isNull() ? 0 : m.toInt();
}

struct Client {
    const char* Nip;
    const char* Nazwa;
    const char* Ulica;
    const char* Kod;
    const char* Miasto;
    const char* Telefon;
};

// A client's position here, counted from 1, is its klient_id, which Contract::Client and the
// visits use.
const Client Clients[] = {
    {"5213001122", "Jan Kowalski", "ul. Lipowa 12", "00-950", "Warszawa", "601 234 567"},
    {"7781234567", "Anna Nowak", "ul. Słoneczna 4/7", "60-101", "Poznań", "502 111 222"},
    {"8992345678", "Piotr Wiśniewski", "al. Róż 3", "50-001", "Wrocław", "690 333 444"},
    {"6762345123", "Transport Żak Sp. z o.o.", "ul. Przemysłowa 21", "30-702", "Kraków", "12 345 67 89"},
    {"9541112233", "Katarzyna Wójcik", "ul. Kościuszki 88", "40-001", "Katowice", "733 555 666"},
    {"5861230987", "Tomasz Zieliński", "ul. Morska 5", "81-301", "Gdynia", "881 777 888"},
};

// One demo contract. Client, Model and ItemType are keys counted from 1, DaysAgo sets the issue
// and intake date before today, and Miejsce is the storage place.
struct Contract {
    int Client;
    int Model;
    const char* Rejestracja;
    int DaysAgo;
    int ReleasedDaysAgo; // -1: still stored
    int ItemType;
    const char* Miejsce;
};

// The seventh contract repeats the first client and car, issued 200 days ago and released 41 days
// ago, so that client has an older, released deposit beside a current one.
const Contract Contracts[] = {
    {1, 2, "WA 12345", 40, -1, 1, "A-01"},  {2, 1, "PO 4E221", 35, -1, 3, "A-02"},
    {3, 3, "DW 7781K", 30, 2, 2, "A-03"},   {4, 4, "KR 9T003", 25, -1, 6, "B-01"},
    {5, 5, "SK 55123", 20, -1, 4, "B-02"},  {6, 2, "GA 0042P", 12, 1, 1, "B-03"},
    {1, 2, "WA 12345", 200, 41, 2, "C-01"}, {2, 1, "PO 4E221", 5, -1, 5, "C-02"},
};

} // namespace

void Insert(const QDate& today) {
    // The contracts use model keys 1 to 5, in this order of insertion.
    for (const char* row : {"('Toyota Corolla', 'osobowy')", "('Volkswagen Golf', 'osobowy')",
                            "('Škoda Octavia', 'osobowy')", "('Ford Transit', 'dostawczy')", "('Kia Sportage', 'SUV')"})
        SQLExecution(QStringLiteral("INSERT INTO SAMOCHODY_MODELE (nazwa, typ) VALUES ") + QString::fromUtf8(row));

    for (const char* row : {
             "('opona zimowa', '205/55 R16', 'Dębica', 'Frigo HP2', 'Volkswagen Golf', '', '2022')",
             "('opona letnia', '205/55 R16', 'Michelin', 'Primacy 4', 'Volkswagen Golf', '', '2023')",
             "('opona zimowa', '195/65 R15', 'Continental', 'WinterContact TS 870', 'Toyota Corolla', '', '2021')",
             "('opona całoroczna', '215/65 R16', 'Goodyear', 'Vector 4Seasons', 'Kia Sportage', '', '2023')",
             "('opona letnia', '195/65 R15', 'Bridgestone', 'Turanza T005', 'Toyota Corolla', 'bieżnik kierunkowy', "
             "'2020')",
             "('koło kompletne', '215/65 R16C', 'Nokian', 'WR C3', 'Ford Transit', 'felga stalowa', '2022')"})
        SQLExecution(QStringLiteral("INSERT INTO TYPY_PRZEDMIOTOW (typ, rozmiar, producent, model, samochod_model, "
                                    "uwagi, rok_produkcji) VALUES ") +
                     QString::fromUtf8(row));

    for (const char* remark : {"felgi porysowane", "opony do wymiany w przyszłym sezonie"})
        SQLExecution(QStringLiteral("INSERT INTO TYPOWE_UWAGI (nazwa) VALUES ('") + QString::fromUtf8(remark) +
                     QStringLiteral("')"));

    // Client keys are set explicitly to 1 through 6; numer is the key padded to five digits, so 3
    // gives '00003'.
    int number = 0;
    for (const Client& c : Clients) {
        ++number;
        // NIP, postal code and phone go between quotes as they are, while name, street and city go
        // through Quoted.
        SQLExecution(QStringLiteral("INSERT INTO KLIENCI (klient_id, numer, NIP, nazwa, adres_ulica, adres_kod, "
                                    "adres_miasto, telefon1, telefon2, fax, uwagi, data, pracownik_id, zrodlo) "
                                    "VALUES (%1, '%2', '%3', %4, %5, '%6', %7, '%8', '', '', '', %9, 1, '')")
                         .arg(number)
                         .arg(number, 5, 10, QLatin1Char('0'))
                         .arg(QString::fromUtf8(c.Nip), Quoted(QString::fromUtf8(c.Nazwa)),
                              Quoted(QString::fromUtf8(c.Ulica)), QString::fromUtf8(c.Kod),
                              Quoted(QString::fromUtf8(c.Miasto)), QString::fromUtf8(c.Telefon), JetDate(today)));
    }

    const QString employee = Quoted(BaseSchema::AdministratorName);
    int id = 0;
    for (const Contract& m : Contracts) {
        ++id;
        // A DaysAgo of 30 gives an issue and intake date 30 days before today.
        const QDate issued = today.addDays(-m.DaysAgo);
        // Client is counted from 1, hence the minus one.
        const Client& c = Clients[m.Client - 1];
        // The four values fill odbior_data, odbior_klient, odbior_pracownik and odbior_uwagi. They
        // are all Null while the deposit is stored; otherwise they hold the release date, the
        // client's name, the administrator and a remark. Contract 3, for example, was released 2
        // days ago.
        const QString released = m.ReleasedDaysAgo < 0 ? QStringLiteral("Null, Null, Null, Null")
                                                        : JetDate(today.addDays(-m.ReleasedDaysAgo)) +
                                                              QStringLiteral(", ") + Quoted(QString::fromUtf8(c.Nazwa)) +
                                                              QStringLiteral(", ") + employee +
                                                              QStringLiteral(", 'bez zastrzeżeń'");
        // Each arg call fills the lowest placeholders that remain. After %1 to %5, the
        // multi-argument call fills %6 (used twice, for issue and intake date), %7 to %10, and %11
        // with the release values. Contract 3 issued in year Y gets numer '0003/Y'.
        SQLExecution(QStringLiteral("INSERT INTO MERWASTY (merwast_id, klient_id, samochod_model_id, numer, "
                                    "wystawienie_data, przyjecie_data, samochod_rejestracja, cena, przyjecie_klient, "
                                    "przyjecie_pracownik, przyjecie_uwagi, miejsce_przechowywania, odbior_data, "
                                    "odbior_klient, odbior_pracownik, odbior_uwagi) VALUES (%1, %2, %3, '%4/%5', %6, "
                                    "%6, '%7', 120, %8, %9, 'bez zastrzeżeń', '%10', %11)")
                         .arg(id)
                         .arg(m.Client)
                         .arg(m.Model)
                         .arg(id, 4, 10, QLatin1Char('0'))
                         .arg(issued.year())
                         .arg(JetDate(issued), QString::fromUtf8(m.Rejestracja), Quoted(QString::fromUtf8(c.Nazwa)),
                              employee, QString::fromUtf8(m.Miejsce), released));
        // Four items of the contract's single item type, numbered '1' to '4', with tread depth 4.5
        // + item, that is 5.5 to 8.5.
        for (int item = 1; item <= 4; ++item)
            SQLExecution(QStringLiteral("INSERT INTO POZYCJE (merwast_id, typ_przedmiotu_id, ilosc, numer, "
                                        "stan_bieznika, uwagi, rok_produkcji) VALUES (%1, %2, 1, '%3', %4, '', '2022')")
                             .arg(id)
                             .arg(m.ItemType)
                             .arg(item)
                             .arg(QString::number(4.5 + item)));
    }

    // One hidden saved view and filter of no real grid, so the default-entry queries have a row.
    SQLExecution(QStringLiteral("INSERT INTO JANUS_WIDOKI (janus_widok_id, janus_nazwa, widok_nazwa, wartoscMEMO, widoczny, "
                                "systemowy) VALUES (1, 'demo.przyklad', 'Przykład', '', 0, 0)"));
    SQLExecution(QStringLiteral("INSERT INTO JANUS_WIDOKI_DOMYSLNE (janus_widok_id, janus_nazwa) VALUES (1, 'demo.przyklad')"));
    SQLExecution(QStringLiteral("INSERT INTO JANUS_FILTRY (janus_filtr_id, janus_nazwa, filtr_nazwa, widoczny, systemowy, "
                                "wartoscMEMO, strWhere) VALUES (1, 'demo.przyklad', 'Przykład', 0, 0, '', '')"));
    SQLExecution(QStringLiteral("INSERT INTO JANUS_FILTRY_DOMYSLNE (janus_filtr_id, janus_nazwa) VALUES (1, 'demo.przyklad')"));
    // The visits below use stations 1 and 2.
    SQLExecution(QStringLiteral("INSERT INTO STANOWISKA (stanowisko_nazwa) VALUES ('Stanowisko 2')"));
    // Days counts forward from today, and Time goes into a #…# literal.
    struct Visit {
        int Days;
        const char* Time;
        int Station;
        int Length;
        const char* Client;   // SQL value
        const char* Contract; // SQL value
        const char* Remark;
    };
    // The fifth visit belongs to no client or contract; the sixth pairs client 2 with contract 8,
    // which is client 2's.
    const Visit visits[] = {
        {1, "08:00", 1, 30, "1", "1", "wymiana na letnie"},   {1, "09:00", 2, 20, "2", "2", "wymiana na letnie"},
        {1, "10:30", 1, 45, "4", "4", "dostawczy, koła kompletne"}, {2, "08:30", 1, 20, "5", "5", "wymiana"},
        {2, "12:00", 2, 30, "Null", "Null", "klient nowy, telefon 500 600 700"},
        {3, "14:00", 1, 20, "2", "8", "wymiana i wyważenie"},
    };
    // The first arg call fills %1 and %2 with the date and time, the next two fill %3 and %4, and
    // the last fills %5 to %7.
    for (const Visit& v : visits)
        SQLExecution(QStringLiteral("INSERT INTO TERMINY (data, godzina, stanowisko_id, dlugosc, uwagi, klient_id, "
                                    "merwast_o_id, obsluzony) VALUES (%1, #%2#, %3, %4, '%5', %6, %7, '0')")
                         .arg(JetDate(today.addDays(v.Days)), QString::fromLatin1(v.Time))
                         .arg(v.Station)
                         .arg(v.Length)
                         .arg(QString::fromUtf8(v.Remark), QString::fromLatin1(v.Client),
                              QString::fromLatin1(v.Contract)));
}

// A count of zero or less adds nothing.
void InsertContracts(int count, const QDate& today) {
    if (count <= 0)
        return;
    // Adds one model and one item type only when the table is empty, so the new contracts have
    // keys to refer to.
    if (MaxKey(QStringLiteral("SAMOCHODY_MODELE"), QStringLiteral("samochod_model_id")) == 0)
        SQLExecution(QStringLiteral("INSERT INTO SAMOCHODY_MODELE (nazwa, typ) VALUES ('Opel Astra', 'osobowy')"));
    if (MaxKey(QStringLiteral("TYPY_PRZEDMIOTOW"), QStringLiteral("typ_przedmiotu_id")) == 0)
        SQLExecution(QStringLiteral("INSERT INTO TYPY_PRZEDMIOTOW (typ, rozmiar, producent, model) VALUES "
                                    "('opona zimowa', '205/55 R16', 'Dębica', 'Frigo HP2')"));
    // All new contracts use the highest model and item type keys.
    const int model = MaxKey(QStringLiteral("SAMOCHODY_MODELE"), QStringLiteral("samochod_model_id"));
    const int itemType = MaxKey(QStringLiteral("TYPY_PRZEDMIOTOW"), QStringLiteral("typ_przedmiotu_id"));
    // New keys continue after the highest present key: with 8 contracts already stored, the first
    // new one is 9.
    const int firstClient = MaxKey(QStringLiteral("KLIENCI"), QStringLiteral("klient_id")) + 1;
    const int firstContract = MaxKey(QStringLiteral("MERWASTY"), QStringLiteral("merwast_id")) + 1;
    // One client per four contracts, and at least one: a count of 10 gives 2 clients, and a count
    // of 3 gives 1.
    const int clients = qMax(1, count / 4);
    for (int i = 0; i < clients; ++i) {
        const int id = firstClient + i;
        // Client 7 gets numer 'K000007', NIP '1000000007' and the name 'Klient 7'.
        SQLExecution(QStringLiteral("INSERT INTO KLIENCI (klient_id, numer, NIP, nazwa, adres_miasto, telefon1, data) "
                                    "VALUES (%1, 'K%2', '%3', 'Klient %1', 'Warszawa', '600 000 000', %4)")
                         .arg(id)
                         .arg(id, 6, 10, QLatin1Char('0'))
                         .arg(1000000000 + id)
                         .arg(JetDate(today)));
    }
    for (int i = 0; i < count; ++i) {
        const int id = firstContract + i;
        // Issue dates step back one day per contract and wrap after 700, so contract i = 700 is
        // issued today again.
        const QDate issued = today.addDays(-(i % 700));
        // Every third contract (i = 0, 3, 6 …) gets a release date 180 days after issue; the rest
        // stay stored.
        const QString released = i % 3 == 0 ? JetDate(issued.addDays(180)) : QStringLiteral("Null");
        // Contracts rotate through the new clients. For i = 0 with first key 9, the numer is
        // 'B0000009', the registration 'WX 10000' and the place 'R-0'.
        SQLExecution(QStringLiteral("INSERT INTO MERWASTY (merwast_id, klient_id, samochod_model_id, numer, "
                                    "wystawienie_data, przyjecie_data, samochod_rejestracja, cena, "
                                    "przyjecie_pracownik, miejsce_przechowywania, odbior_data) VALUES (%1, %2, %3, "
                                    "'B%4', %5, %5, 'WX %6', 100, %7, 'R-%8', %9)")
                         .arg(id)
                         .arg(firstClient + i % clients)
                         .arg(model)
                         .arg(id, 7, 10, QLatin1Char('0'))
                         .arg(JetDate(issued))
                         .arg(10000 + i % 90000)
                         .arg(Quoted(BaseSchema::AdministratorName))
                         .arg(i % 500)
                         .arg(released));
        // Four items each, with tread depth 6.
        for (int item = 1; item <= 4; ++item)
            SQLExecution(QStringLiteral("INSERT INTO POZYCJE (merwast_id, typ_przedmiotu_id, ilosc, numer, "
                                        "stan_bieznika) VALUES (%1, %2, 1, '%3', 6)")
                             .arg(id)
                             .arg(itemType)
                             .arg(item));
    }
}

} // namespace DemoData
