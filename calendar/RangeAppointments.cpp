#include "calendar/RangeAppointments.h"

#include "frame/basCommonSql.h"
#include "platform/dao/Database.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/Field.h"
#include "platform/dao/ReadScope.h"
#include "platform/dao/Recordset.h"

#include <QStringList>

namespace {

// The station as its day query compares it: the number the value reads as.
qint32 StationOf(const QVariant& value) {
    return static_cast<qint32>(basCommon::ParseNumber(value.isNull() ? QString() : value.toString()));
}

} // namespace

const QString& RangeAppointments::Name(Column column) {
    static const QString names[ColumnCount] = {
        QStringLiteral("termin_id"),     QStringLiteral("klient_id"),  QStringLiteral("merwast_o_id"),
        QStringLiteral("stanowisko_id"), QStringLiteral("data"),       QStringLiteral("godzina"),
        QStringLiteral("dlugosc"),       QStringLiteral("uwagi"),      QStringLiteral("stanowisko_nazwa"),
        QStringLiteral("nazwa"),         QStringLiteral("telefon1"),   QStringLiteral("numer"),
        QStringLiteral("samochod_rejestracja"), QStringLiteral("miejsce_przechowywania"), QStringLiteral("obsluzony")};
    return names[column];
}

// The days are listed one by one, each as its own query names it, so a day matches exactly the
// records its own query would; one query instead of one per station-day.
void RangeAppointments::Read(dao::Database& db, const std::vector<qint32>& stations, const QDate& from,
                             const QDate& to) {
    Clear();
    if (stations.empty())
        return;
    const QDate last = to < from ? from : to;
    QStringList days, ids;
    for (QDate d = from; d <= last; d = d.addDays(1))
        days << basCommon::SqlDate(QVariant(d.startOfDay()));
    for (qint32 id : stations)
        ids << QString::number(id);
    QStringList columns;
    for (int c = 0; c < ColumnCount; ++c)
        columns << Name(Column(c));
    // Only the columns the rows are made of: the query's texts built for other uses are not worked out.
    const QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM V_TERMINY WHERE data IN (") + days.join(QLatin1Char(',')) +
                        QStringLiteral(") AND stanowisko_id IN (") + ids.join(QLatin1Char(',')) +
                        QStringLiteral(") order by godzina, termin_id");
    const dao::ReadScope oneRead(db); // one state of the file, without a lock per row's check
    dao::RecordsetPtr rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    dao::Field* fields[ColumnCount];
    for (int c = 0; c < ColumnCount; ++c)
        fields[c] = &rs->Fields(Name(Column(c)));
    for (; !rs->EOF_(); rs->MoveNext()) {
        Record record;
        for (int c = 0; c < ColumnCount; ++c)
            record[c] = fields[c]->Value();
        const std::pair key{StationOf(record[StanowiskoId]), record[Data].toDateTime().date().toJulianDay()};
        days_[key].push_back(std::move(record));
    }
    rs->Close();
    stations_.insert(stations.begin(), stations.end());
    from_ = from;
    to_ = last;
}

bool RangeAppointments::Covers(qint32 station, const QDate& day) const {
    return from_.isValid() && day >= from_ && day <= to_ && stations_.count(station) > 0;
}

const std::vector<RangeAppointments::Record>& RangeAppointments::Of(qint32 station, const QDate& day) const {
    static const std::vector<Record> none;
    const auto found = days_.find({station, day.toJulianDay()});
    return found == days_.end() ? none : found->second;
}

void RangeAppointments::Clear() {
    stations_.clear();
    from_ = to_ = QDate();
    days_.clear();
}
