// The calendar's rows: the rebuild, the station and day loops, the free and appointment rows.
#include "calendar/FreeSlotWalk.h"
#include "calendar/frmTerminy.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "frame/basCommonSql.h"
#include "grid/CJanus.h"
#include "platform/dao/Database.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DatePicker.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"
#include "platform/vb/VbError.h"

#include <QAction>
#include <QMenu>
#include <optional>
#include <vector>

namespace {

const QDate DayZero(1899, 12, 30);

std::optional<int> SecondsOfDay(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::QTime)
        return value.toTime().msecsSinceStartOfDay() / 1000;
    const QDateTime at = value.toDateTime();
    if (!at.isValid())
        throw vb::VbError(13, QStringLiteral("Velmora"), QStringLiteral("Type mismatch"));
    return at.time().msecsSinceStartOfDay() / 1000;
}

QDateTime TimeOfDay(int seconds) { return DayZero.startOfDay().addSecs(seconds); }

QString Text(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

qint32 Number(const QVariant& value) { return static_cast<qint32>(basCommon::ParseNumber(Text(value))); }

// One appointment record as read, before the walk places it.
struct Record {
    qint32 TerminId, KlientId, MerwastId;
    QDateTime Data;
    qint16 Dlugosc;
    QString Uwagi, Stanowisko, Nazwa, Telefon, Numer, Rejestracja, Miejsce;
    qint16 Obsluzony;
};

} // namespace

void frmTerminy::ShowTerminy() {
    while (Janus->Rows.Count() > 0)
        Janus->Rows.Remove(Janus->Rows.Count());
    Janus->UnboundRefresh(0);

    const qint32 chosen = static_cast<qint32>(basCommon::ParseNumber(dbcTStanowisko->BoundText()));
    qint32 count = 0;
    if (chosen != 0) {
        count = BuildStation(chosen, dbcTStanowisko->Text());
    } else if (dao::Recordset* stations = datStanowiska->Recordset()) {
        if (!(stations->BOF() && stations->EOF_())) {
            stations->MoveFirst();
            for (; !stations->EOF_(); stations->MoveNext())
                count += BuildStation(Number(stations->Fields(QStringLiteral("stanowisko_id")).Value()),
                                      Text(stations->Fields(QStringLiteral("stanowisko_nazwa")).Value()));
        }
    }
    Janus->UnboundRefresh(count);

    if (MainModule::MDIMain && MainModule::MDIMain->mnuContext)
        if (auto* refresh = MainModule::MDIMain->mnuContext->findChild<QAction*>(QStringLiteral("mnuRefresh")))
            refresh->setVisible(false);
}

qint32 frmTerminy::BuildStation(qint32 stationId, const QString& stationName) {
    qint32 count = 0;
    QString name = stationName;
    QDate d = dtpTDataOd->Value();
    do {
        count += BuildDay(d, stationId, name);
        d = d.addDays(1);
    } while (dtpTDataDo->Value() >= d);
    return count;
}

qint32 frmTerminy::BuildDay(const QDate& day, qint32 stationId, QString& stationName) {
    const QString sql = QStringLiteral("SELECT * FROM V_TERMINY WHERE data = ") +
                        basCommon::SqlDate(QVariant(day.startOfDay())) + QStringLiteral(" AND stanowisko_id = ") +
                        QString::number(stationId) + QStringLiteral(" order by godzina");
    std::vector<Record> records;
    std::vector<FreeSlotWalk::Appointment> appointments;
    {
        dao::RecordsetPtr rs = MainModule::dbMain->OpenRecordset(sql, dao::dbOpenSnapshot);
        auto value = [&](const char* column) { return rs->Fields(QString::fromLatin1(column)).Value(); };
        for (; !rs->EOF_(); rs->MoveNext()) {
            const QVariant length = value("dlugosc");
            const std::optional<int> minutes =
                length.isNull() ? std::nullopt : std::optional<int>(static_cast<int>(basCommon::ParseNumber(Text(length))));
            appointments.push_back({SecondsOfDay(value("godzina")), minutes});
            records.push_back({Number(value("termin_id")), Number(value("klient_id")), Number(value("merwast_o_id")),
                               QDateTime(value("data").toDateTime().date().startOfDay()),
                               static_cast<qint16>(minutes.value_or(0)), Text(value("uwagi")),
                               Text(value("stanowisko_nazwa")), Text(value("nazwa")), Text(value("telefon1")),
                               Text(value("numer")), Text(value("samochod_rejestracja")),
                               Text(value("miejsce_przechowywania")),
                               static_cast<qint16>(basCommon::ParseNumber(Text(value("obsluzony"))))});
        }
        rs->Close();
    }

    const int opening = SecondsOfDay(MainModule::FirmaGodzOd).value_or(0);
    const int closing = SecondsOfDay(MainModule::FirmaGodzDo).value_or(0);
    qint32 count = 0;
    size_t next = 0; // the record the next free row stands before
    for (const FreeSlotWalk::Row& row : FreeSlotWalk::Walk(opening, closing, appointments)) {
        if (next < records.size())
            stationName = records[next].Stanowisko;
        if (row.Free) {
            if (AddFreeSlot(stationId, day, TimeOfDay(row.StartSeconds), static_cast<qint16>(row.Minutes), stationName))
                ++count;
            continue;
        }
        const Record& r = records[static_cast<size_t>(row.Appointment)];
        ++next;
        if (AddTermin(r.TerminId, r.KlientId, r.MerwastId, stationId, r.Data, TimeOfDay(row.StartSeconds),
                      r.Dlugosc, r.Uwagi, r.Stanowisko, r.Nazwa, r.Telefon, r.Numer, r.Rejestracja, r.Miejsce,
                      r.Obsluzony))
            ++count;
    }
    return count;
}

bool frmTerminy::AddFreeSlot(qint32 stationId, const QDate& day, const QDateTime& start, qint16 minutes,
                             const QString& stationName) {
    return AddTermin(0, 0, 0, stationId, day.startOfDay(), start, minutes, QStringLiteral("### wolny ###"), stationName,
              QString(), QString(), QString(), QString(), QString(), 0);
}

bool frmTerminy::AddTermin(qint32 termin_id, qint32 klient_id, qint32 merwast_o_id, qint32 stanowisko_id,
                           const QDateTime& data, const QDateTime& godzina, qint16 dlugosc, const QString& uwagi,
                           const QString& stanowisko_nazwa, const QString& nazwa, const QString& telefon1,
                           const QString& numer, const QString& samochod_rejestracja,
                           const QString& miejsce_przechowywania, qint16 obsluzony) {
    return OnErrorReport("frmTerminy.AddTermin", [&] {
        CRow row;
        const std::pair<const char*, QVariant> values[] = {
            {"termin_id", termin_id},
            {"klient_id", klient_id},
            {"merwast_o_id", merwast_o_id},
            {"stanowisko_id", stanowisko_id},
            {"data", data},
            {"godzina", godzina},
            {"dlugosc", dlugosc},
            {"uwagi", uwagi},
            {"stanowisko_nazwa", stanowisko_nazwa},
            {"nazwa", nazwa},
            {"telefon1", telefon1},
            {"numer", numer},
            {"samochod_rejestracja", samochod_rejestracja},
            {"miejsce_przechowywania", miejsce_przechowywania},
            {"obsluzony", obsluzony},
        };
        for (const auto& [key, value] : values)
            Janus->UnboundAddField(row, value, QString::fromLatin1(key));
        Janus->UnboundInsertRow(row);
    });
}
