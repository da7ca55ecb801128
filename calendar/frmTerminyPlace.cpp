// The calendar's place across a rebuild: the row the person works on and the scroll stay as they
// were, so that closing a dialog or serving an appointment changes nothing beneath.
#include "calendar/frmTerminy.h"

#include "frame/basCommonSql.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXRowData.h"

namespace {

qint32 Number(const QVariant& value) {
    return value.isNull() ? 0 : static_cast<qint32>(basCommon::ParseNumber(value.toString()));
}

int ColumnIndex(const gridex::GridEX& grid, const char* key) {
    return grid.Columns().Item(QString::fromLatin1(key)).Index();
}

int SecondOfDay(const QVariant& time) { return time.toDateTime().time().msecsSinceStartOfDay() / 1000; }

} // namespace

frmTerminy::Place frmTerminy::TakePlace() const { return PlaceOf(jgLista->Row()); }

frmTerminy::Place frmTerminy::FollowerPlace() const {
    for (int r = jgLista->Row() + 1; jgLista->Row() >= 1 && r <= jgLista->RowCount(); ++r)
        if (!jgLista->IsGroupItem(r))
            return PlaceOf(r);
    return TakePlace(); // nothing after it: the row now at its place
}

frmTerminy::Place frmTerminy::PlaceOf(int row) const {
    Place place;
    place.FirstRow = jgLista->FirstRow();
    place.ScrollLeft = jgLista->ScrollLeft();
    if (row < 1 || jgLista->IsGroupItem(row))
        return place;
    const gridex::GridEXRowData data = jgLista->GetRowData(row);
    place.Record = true;
    place.TerminId = Number(data.Value(ColumnIndex(*jgLista, "termin_id")));
    place.StanowiskoId = Number(data.Value(ColumnIndex(*jgLista, "stanowisko_id")));
    place.Data = data.Value(ColumnIndex(*jgLista, "data"));
    place.Godzina = data.Value(ColumnIndex(*jgLista, "godzina"));
    return place;
}

// The appointment by its id; else the row at its station, day and hour (a slot just booked is
// its appointment now); else the row there whose time holds that hour (an appointment deleted, or a
// free slot grown by it, is the free slot that took its time).
int frmTerminy::FindRow(const Place& place) const {
    const int termin = ColumnIndex(*jgLista, "termin_id");
    const int stanowisko = ColumnIndex(*jgLista, "stanowisko_id");
    const int data = ColumnIndex(*jgLista, "data");
    const int godzina = ColumnIndex(*jgLista, "godzina");
    const int dlugosc = ColumnIndex(*jgLista, "dlugosc");
    const int hour = SecondOfDay(place.Godzina);
    int atSameHour = 0;
    int holdingTheHour = 0;
    for (int r = 1; r <= jgLista->RowCount(); ++r) {
        if (jgLista->IsGroupItem(r))
            continue;
        const gridex::GridEXRowData row = jgLista->GetRowData(r);
        if (place.TerminId != 0 && Number(row.Value(termin)) == place.TerminId)
            return r;
        if (Number(row.Value(stanowisko)) != place.StanowiskoId || row.Value(data) != place.Data)
            continue;
        const int start = SecondOfDay(row.Value(godzina));
        if (!atSameHour && start == hour) {
            if (place.TerminId == 0)
                return r;
            atSameHour = r;
        }
        if (!holdingTheHour && start <= hour && hour < start + 60 * Number(row.Value(dlugosc)))
            holdingTheHour = r;
    }
    return atSameHour ? atSameHour : holdingTheHour;
}

// A row not found again leaves the list at its top, on its first appointment or free slot: a
// station's or day's header holds nothing to open or serve.
void frmTerminy::PutPlace(const Place& place) {
    const int row = place.Record ? FindRow(place) : 0;
    if (row == 0) {
        jgLista->SetRowAtPlace(1);
        return;
    }
    // As the grid manager's refresh does: the row first, then the scroll it may have moved, as far
    // as the row (an appointment moved to another day) stays in view.
    jgLista->SetRow(row);
    jgLista->RestoreFirstRow(place.FirstRow);
    jgLista->SetScrollLeft(place.ScrollLeft);
}
