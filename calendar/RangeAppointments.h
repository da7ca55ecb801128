#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace dao {
class Database;
}

// The appointments of one rebuild: the stations over the days of the range, read from V_TERMINY in
// one query and handed out per station-day in hour order, the records that day's own query
// ("data = day AND stanowisko_id = station") returns; appointments of the same hour in booking order.
class RangeAppointments {
public:
    // The values a day's rows are made of, as the recordset gives them.
    enum Column {
        TerminId,
        KlientId,
        MerwastId,
        StanowiskoId,
        Data,
        Godzina,
        Dlugosc,
        Uwagi,
        StanowiskoNazwa,
        Nazwa,
        Telefon1,
        Numer,
        SamochodRejestracja,
        MiejscePrzechowywania,
        Obsluzony,
        ColumnCount
    };
    using Record = std::array<QVariant, ColumnCount>;
    // The column's name in V_TERMINY, which the calendar's rows take for their fields too.
    static const QString& Name(Column column);

    // Reads the stations' appointments from `from` through `to` (only `from` when `to` is earlier),
    // replacing what was read before.
    void Read(dao::Database& db, const std::vector<qint32>& stations, const QDate& from, const QDate& to);
    // True when the last read took in the station-day.
    bool Covers(qint32 station, const QDate& day) const;
    // The station-day's records in hour order; none when it has none.
    const std::vector<Record>& Of(qint32 station, const QDate& day) const;
    void Clear();

private:
    std::set<qint32> stations_;
    QDate from_, to_;
    std::map<std::pair<qint32, qint64>, std::vector<Record>> days_;
};
