// The calendar's rows: the rebuild, the station and day loops, the free and appointment rows.
#include "calendar/FreeSlotWalk.h"
#include "calendar/RangeAppointments.h"
#include "calendar/frmTerminy.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "frame/basCommonSql.h"
#include "grid/CJanus.h"
#include "platform/dao/Database.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DateBox.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"
#include "platform/vb/VbError.h"

#include <QAction>
#include <QMenu>
#include <iterator>
#include <optional>
#include <vector>

namespace {

// TimeOfDay puts every hour value on this fixed date, so only the time part of those values
// counts.
const QDate DayZero(1899, 12, 30);

// Returns seconds since midnight: none for a null value, the time directly for a QTime, and
// otherwise the time of the value as a QDateTime, which throws if it is invalid. For example,
// 09:30 gives 34200.
std::optional<int> SecondsOfDay(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::QTime)
        return value.toTime().msecsSinceStartOfDay() / 1000;
    const QDateTime at = value.toDateTime();
    if (!at.isValid())
        throw vb::VbError(13, QStringLiteral("Velmora"));
    return at.time().msecsSinceStartOfDay() / 1000;
}

QDateTime TimeOfDay(int seconds) { return DayZero.startOfDay().addSecs(seconds); }

QString Text(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

// A whole number stored as one reads as its text would; anything else through its text.
qint32 Number(const QVariant& value) {
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return static_cast<qint32>(static_cast<double>(value.toLongLong()));
    return static_cast<qint32>(basCommon::ParseNumber(Text(value)));
}

// One appointment record as read, before the walk places it.
struct Record {
    qint32 TerminId, KlientId, MerwastId;
    QDateTime Data;
    qint16 Dlugosc;
    QString Uwagi, Stanowisko, Nazwa, Telefon, Numer, Rejestracja, Miejsce;
    qint16 Obsluzony;
};

} // namespace

// A rebuild from the buttons keeps the current row and scroll.
void frmTerminy::ShowTerminy() { ShowTerminy(TakePlace()); }

void frmTerminy::ShowTerminy(const Place& place) {
    // Rows are removed from the last one down until none are left. The refresh with 0 then empties
    // the grid before rebuilding.
    while (Janus->Rows.Count() > 0)
        Janus->Rows.Remove(Janus->Rows.Count());
    Janus->UnboundRefresh(0);

    // The stations first, then their appointments of the whole range in one read.
    const qint32 chosen = static_cast<qint32>(basCommon::ParseNumber(dbcTStanowisko->BoundText()));
    std::vector<std::pair<qint32, QString>> stations;
    if (chosen != 0) {
        stations.emplace_back(chosen, dbcTStanowisko->Text());
    } else if (dao::Recordset* list = datStanowiska->Recordset()) {
        if (!(list->BOF() && list->EOF_())) {
            list->MoveFirst();
            for (; !list->EOF_(); list->MoveNext())
                stations.emplace_back(Number(list->Fields(QStringLiteral("stanowisko_id")).Value()),
                                      Text(list->Fields(QStringLiteral("stanowisko_nazwa")).Value()));
        }
    }
    // Nothing is kept for the next rebuild, also when this one fails.
    struct Forget {
        RangeAppointments& Read;
        ~Forget() { Read.Clear(); }
    } forget{*appointments_};
    // One read covers every station over the whole range. With no stations it is skipped, and no
    // rows are built.
    std::vector<qint32> ids;
    for (const auto& station : stations)
        ids.push_back(station.first);
    if (!ids.empty())
        appointments_->Read(*MainModule::dbMain, ids, dtpTDataOd->date(), dtpTDataDo->date());

    qint32 count = 0;
    for (const auto& [id, name] : stations)
        count += BuildStation(id, name);
    // The count of added rows goes to the refresh; after that the saved place is looked up in the
    // new rows.
    Janus->UnboundRefresh(count);
    PutPlace(place);

    if (MainModule::MDIMain && MainModule::MDIMain->mnuContext)
        if (auto* refresh = MainModule::MDIMain->mnuContext->findChild<QAction*>(QStringLiteral("mnuRefresh")))
            refresh->setVisible(false);
}

qint32 frmTerminy::BuildStation(qint32 stationId, const QString& stationName) {
    qint32 count = 0;
    QString name = stationName;
    QDate d = dtpTDataOd->date();
    // Because the loop is do-while, the start day is always built. A range of 3 to 5 builds days
    // 3, 4 and 5; a range of 10 to 8 builds only day 10.
    do {
        count += BuildDay(d, stationId, name);
        d = d.addDays(1);
    } while (dtpTDataDo->date() >= d);
    return count;
}

qint32 frmTerminy::BuildDay(const QDate& day, qint32 stationId, QString& stationName) {
    // A station and day that the bulk read did not cover is read on its own.
    if (!appointments_->Covers(stationId, day))
        appointments_->Read(*MainModule::dbMain, {stationId}, day, day);
    std::vector<Record> records;
    std::vector<FreeSlotWalk::Appointment> appointments;
    for (const RangeAppointments::Record& read : appointments_->Of(stationId, day)) {
        auto value = [&](RangeAppointments::Column column) -> const QVariant& { return read[column]; };
        const QVariant& length = value(RangeAppointments::Dlugosc);
        // A null length means no minutes for the walk, and the record stores 0.
        const std::optional<int> minutes =
            length.isNull() ? std::nullopt : std::optional<int>(static_cast<int>(basCommon::ParseNumber(Text(length))));
        appointments.push_back({SecondsOfDay(value(RangeAppointments::Godzina)), minutes});
        records.push_back({Number(value(RangeAppointments::TerminId)), Number(value(RangeAppointments::KlientId)),
                           Number(value(RangeAppointments::MerwastId)),
                           QDateTime(value(RangeAppointments::Data).toDateTime().date().startOfDay()),
                           static_cast<qint16>(minutes.value_or(0)), Text(value(RangeAppointments::Uwagi)),
                           Text(value(RangeAppointments::StanowiskoNazwa)), Text(value(RangeAppointments::Nazwa)),
                           Text(value(RangeAppointments::Telefon1)), Text(value(RangeAppointments::Numer)),
                           Text(value(RangeAppointments::SamochodRejestracja)),
                           Text(value(RangeAppointments::MiejscePrzechowywania)),
                           static_cast<qint16>(basCommon::ParseNumber(Text(value(RangeAppointments::Obsluzony))))});
    }

    // A missing opening or closing hour counts as midnight (0 seconds).
    const int opening = SecondsOfDay(MainModule::FirmaGodzOd).value_or(0);
    const int closing = SecondsOfDay(MainModule::FirmaGodzDo).value_or(0);
    qint32 count = 0;
    size_t next = 0; // the record the next free row stands before
    for (const FreeSlotWalk::Row& row : FreeSlotWalk::Walk(opening, closing, appointments)) {
        // A free row takes the station name of the appointment it stands before. After the last
        // appointment, the name is kept, and by reference it carries into the next day.
        if (next < records.size())
            stationName = records[next].Stanowisko;
        if (row.Free) {
            if (AddFreeSlot(stationId, day, TimeOfDay(row.StartSeconds), static_cast<qint16>(row.Minutes), stationName))
                ++count;
            continue;
        }
        // row.Appointment indexes records, which were filled in the same order as the appointments
        // given to the walk.
        const Record& r = records[static_cast<size_t>(row.Appointment)];
        ++next;
        // The hour shown comes from the walk's start, not from the stored value.
        if (AddTermin(r.TerminId, r.KlientId, r.MerwastId, stationId, r.Data, TimeOfDay(row.StartSeconds),
                      r.Dlugosc, r.Uwagi, r.Stanowisko, r.Nazwa, r.Telefon, r.Numer, r.Rejestracja, r.Miejsce,
                      r.Obsluzony))
            ++count;
    }
    return count;
}

bool frmTerminy::AddFreeSlot(qint32 stationId, const QDate& day, const QDateTime& start, qint16 minutes,
                             const QString& stationName) {
    // A free slot has ids 0 and obsluzony 0, and its uwagi holds the marker text that
    // jgLista_DblClick uses to tell it from a group row.
    return AddTermin(0, 0, 0, stationId, day.startOfDay(), start, minutes, QStringLiteral("### wolny ###"), stationName,
              QString(), QString(), QString(), QString(), QString(), 0);
}

bool frmTerminy::AddTermin(qint32 termin_id, qint32 klient_id, qint32 merwast_o_id, qint32 stanowisko_id,
                           const QDateTime& data, const QDateTime& godzina, qint16 dlugosc, const QString& uwagi,
                           const QString& stanowisko_nazwa, const QString& nazwa, const QString& telefon1,
                           const QString& numer, const QString& samochod_rejestracja,
                           const QString& miejsce_przechowywania, qint16 obsluzony) {
    // A failure while adding is reported and gives false, so that row is not counted.
    return OnErrorReport("frmTerminy.AddTermin", [&] {
        CRow row;
        // The values are listed in RangeAppointments column order, and each field is named by its
        // column. The static_assert stops the build if the two lists differ in length.
        const QVariant values[] = {termin_id, klient_id,        merwast_o_id, stanowisko_id, data,
                                   godzina,   dlugosc,          uwagi,        stanowisko_nazwa, nazwa,
                                   telefon1,  numer, samochod_rejestracja, miejsce_przechowywania, obsluzony};
        // The row's fields are named as the columns of V_TERMINY they come from.
        static_assert(std::size(values) == RangeAppointments::ColumnCount);
        for (int i = 0; i < RangeAppointments::ColumnCount; ++i)
            Janus->UnboundAddField(row, values[i], RangeAppointments::Name(RangeAppointments::Column(i)));
        Janus->UnboundInsertRow(std::move(row));
    });
}
