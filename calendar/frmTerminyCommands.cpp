// The calendar window's load, date buttons and commands.
#include "calendar/dlgTermin.h"
#include "calendar/frmTerminy.h"
#include "deposits/Odbior.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramClock.h"
#include "frame/ProgramValues.h"
#include "frame/StoredRecord.h"
#include "frame/basCommonSql.h"
#include "frame/modActions.h"
#include "grid/CJanus.h"
#include "platform/dao/Database.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "platform/forms/DateBox.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"

namespace {

// A null value reads as an empty string, so ParseNumber and the isEmpty checks treat a missing
// value as empty.
QString Text(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

// dayOfWeek runs from 1 (Monday) to 7 (Sunday). A Thursday (4) moves back 3 days; a Sunday (7)
// moves back 6, so Sunday ends the week that began on that Monday.
QDate MondayOf(const QDate& day) { return day.addDays(1 - day.dayOfWeek()); }

} // namespace

// Another workstation may have deleted the appointment since the calendar was built.
bool frmTerminy::StillStored(qint32 terminId) {
    // On false the list has already been rebuilt, standing on the following row, and each caller
    // returns at once.
    if (StoredRecord::StillStored(QStringLiteral("TERMINY"), QStringLiteral("termin_id"), terminId))
        return true;
    ShowTerminy(FollowerPlace());
    return false;
}

// Runs at each opening. The database is set before the refresh, and the combo is refilled from the
// fresh recordset. StationCountRule reads that recordset. The format conditions are in place
// before today's rows are built.
void frmTerminy::Form_Load() {
    OnErrorReport("frmTerminy.Form_Load", [&] {
        InitJanus();
        if (!datStanowiska->Database())
            datStanowiska->SetDatabase(MainModule::dbMain);
        datStanowiska->Refresh();
        dbcTStanowisko->ReFill();
        StationCountRule();
        AddFormatConditions();
        cmdDataDzis_Click();
    });
}

// Counted again under the write lock it is added with: two workstations asked at once add one station.
void frmTerminy::AddDefaultStation() {
    dao::Database& db = *MainModule::dbMain;
    dao::Workspace& ws = db.Parent();
    // The count and the insert share one transaction under the write lock, so a second workstation
    // waits and then counts the station already added.
    ws.BeginTrans();
    try {
        db.TakeWriteLock();
        dao::RecordsetPtr stations = db.OpenRecordset(QStringLiteral("SELECT count(*) FROM STANOWISKA"), dao::dbOpenSnapshot);
        const bool none = stations->Fields(0).Value().toInt() == 0;
        stations->Close();
        if (none)
            db.Execute(QStringLiteral("INSERT INTO STANOWISKA (stanowisko_nazwa) VALUES ('Stanowisko 1')"), dao::dbFailOnError);
        ws.CommitTrans();
    } catch (...) {
        // The rollback runs under resume-next, so a failing rollback cannot replace the error that
        // is rethrown.
        OnErrorResumeNext([&] { ws.Rollback(); });
        throw;
    }
}

void frmTerminy::StationCountRule() {
    dao::Recordset* rs = datStanowiska->Recordset();
    int count = 0;
    if (rs && !(rs->BOF() && rs->EOF_())) {
        // It moves to the last record before reading RecordCount, so the count covers every
        // record. With one station the recordset then stands on that station.
        rs->MoveLast();
        count = rs->RecordCount();
    }
    if (count == 1) {
        dbcTStanowisko->SetBoundText(Text(rs->Fields(QStringLiteral("stanowisko_id")).Value()));
    } else if (count == 0) {
        dbcTStanowisko->SetBoundText(QString());
        if (forms::MsgBox(QStringLiteral("Nie zdefiniowano stanowisk ! Czy chcesz zdefiniować domyślne stanowisko teraz ?"),
                          forms::vbQuestion | forms::vbYesNo) == forms::vbYes) {
            AddDefaultStation();
            forms::MsgBox(QStringLiteral("Zapis OK. Zamknij i ponownie otwórz okno terminarza!"), forms::vbInformation);
        } else {
            forms::MsgBox(QStringLiteral("Praca z terminarzem nie jest możliwa do czasu wprowdzenia stanowisk!"),
                          forms::vbCritical);
        }
    } else {
        // With two or more stations nothing is chosen, and the rebuild shows every station.
        dbcTStanowisko->SetBoundText(QString());
    }
}

// Added anew at each opening of the kept window, so they never pile up.
void frmTerminy::AddFormatConditions() {
    gridex::GridEXFmtConditions& conditions = jgLista->FmtConditions();
    conditions.Clear();
    conditions.Add(jgLista->Columns().Item(QStringLiteral("obsluzony")).Index(), gridex::jgexEqual, QStringLiteral("Tak"))
        .FormatStyle.BackColor = QColor(240, 240, 240);
    // A non-zero termin_id marks a stored appointment (free slots carry 0) and gets light yellow;
    // served rows get grey.
    conditions.Add(jgLista->Columns().Item(QStringLiteral("termin_id")).Index(), gridex::jgexNotEqual, 0)
        .FormatStyle.BackColor = QColor(255, 255, 215);
}

void frmTerminy::SetRange(const QDate& from, const QDate& to) {
    dtpTDataOd->setDate(from);
    dtpTDataDo->setDate(to);
}

void frmTerminy::cmdDataDzis_Click() {
    OnErrorReport("frmTerminy.cmdDataDzis_Click", [&] {
        const QDate today = ProgramClock::Today();
        SetRange(today, today);
        ShowTerminy();
    });
}

void frmTerminy::cmdNext_Click() {
    OnErrorReport("frmTerminy.cmdNext_Click", [&] {
        // Both ends move one day, so the range keeps its length; for example, 3 to 5 becomes 4 to
        // 6.
        SetRange(dtpTDataOd->date().addDays(1), dtpTDataDo->date().addDays(1));
        ShowTerminy();
    });
}

void frmTerminy::cmdDataTydzien_Click() {
    OnErrorReport("frmTerminy.cmdDataTydzien_Click", [&] {
        const QDate monday = MondayOf(ProgramClock::Today());
        SetRange(monday, monday.addDays(6));
        ShowTerminy();
    });
}

void frmTerminy::cmdDataTydzienPlus_Click() {
    OnErrorReport("frmTerminy.cmdDataTydzienPlus_Click", [&] {
        // The following week: from next Monday through the Sunday six days after it.
        const QDate monday = MondayOf(ProgramClock::Today()).addDays(7);
        SetRange(monday, monday.addDays(6));
        ShowTerminy();
    });
}

void frmTerminy::cmdSzukaj_Click() {
    OnErrorReport("frmTerminy.cmdSzukaj_Click", [&] { ShowTerminy(); });
}

void frmTerminy::cmdWolny_Click() {
    OnErrorReport("frmTerminy.cmdWolny_Click", [&] { FindFirstFree(true); });
}

// Walks rows 1 to RowCount, making each current, and stops on the first free slot, a row whose
// termin_id is present and parses to 0. Rows with a null termin_id are skipped. If no slot is
// found, the last row is left current.
bool frmTerminy::FindFirstFree(bool showMessage) {
    const int rows = jgLista->RowCount();
    for (int r = 1; r <= rows; ++r) {
        jgLista->SetRow(r);
        const QVariant id = Janus->Value(QStringLiteral("termin_id"));
        if (!id.isNull() && basCommon::ParseNumber(Text(id)) == 0)
            return true;
    }
    if (showMessage)
        forms::MsgBox(QStringLiteral("W tym dniu nie ma już wolnych terminów."), forms::vbExclamation);
    return false;
}

void frmTerminy::cmdEdytuj_Click() { jgLista_DblClick(); }

// Row 0 means no row is current. A non-zero id opens the stored appointment in browse mode (mode
// 0), after checking it still exists. Otherwise a free slot opens a new appointment (mode 1),
// pre-filled with the slot's station, date and hour.
void frmTerminy::jgLista_DblClick() {
    OnErrorReport("frmTerminy.jgLista_DblClick", [&] {
        if (jgLista->Row() == 0)
            return;
        const double id = basCommon::ParseNumber(Text(Janus->Value(QStringLiteral("termin_id"))));
        auto dialog = std::make_unique<dlgTermin>();
        int mode = 0;
        if (id != 0) {
            const int termin = Janus->Value(QStringLiteral("termin_id")).toInt();
            if (!StillStored(termin))
                return;
            dialog->cDlg.DialogAutoEdit = false;
            dialog->ShowDialog(mode, QString(), -1, QStringLiteral("termin_id"), termin, QString(), false);
        } else {
            // Free slots carry a marker text in uwagi, and group header rows carry none.
            if (Text(Janus->Value(QStringLiteral("uwagi"))).isEmpty())
                return; // a group row
            if (!modActions::MayChange(this, modActions::Change::Edit))
                return; // a new appointment needs the right to add (the rights gate)
            dialog->pre_stanowisko_id =
                static_cast<qint32>(basCommon::ParseNumber(Text(Janus->Value(QStringLiteral("stanowisko_id")))));
            dialog->pre_data = Janus->Value(QStringLiteral("data")).toDateTime();
            dialog->pre_godzina = Janus->Value(QStringLiteral("godzina")).toDateTime();
            mode = 1;
            dialog->ShowDialog(mode, QString(), -1, QStringLiteral("termin_id"), 0, QString(), false);
        }
        // A slot booked leaves its appointment current, at whatever hour it was stored.
        Place place = TakePlace();
        if (id == 0 && dialog->cDlg.mId > 0)
            place.TerminId = dialog->cDlg.mId;
        // The dialog is destroyed before the rebuild.
        dialog.reset();
        ShowTerminy(place);
    });
}

void frmTerminy::cmdObsluz_Click() {
    // Serving an appointment releases, takes in or marks it: only with the right to (the rights gate).
    if (!modActions::MayChange(this, modActions::Change::Edit))
        return;
    // Only rows with a non-zero termin_id go on. An appointment with a merwast is sent to release.
    // A served one gets a message. Otherwise the user is asked whether to start a new contract.
    // Then, if the appointment is not yet served, the user is asked whether to mark it served.
    OnErrorReport("frmTerminy.cmdObsluz_Click", [&] {
        if (jgLista->Row() == 0)
            return;
        const QString termin = Text(Janus->Value(QStringLiteral("termin_id")));
        if (termin.isEmpty() || basCommon::ParseNumber(termin) == 0)
            return;
        // served is read before the questions, so marking it here depends on the value shown when
        // the command began.
        const double served = basCommon::ParseNumber(Text(Janus->Value(QStringLiteral("obsluzony"))));
        const double merwast = basCommon::ParseNumber(Text(Janus->Value(QStringLiteral("merwast_o_id"))));
        const auto id = static_cast<qint32>(basCommon::ParseNumber(termin));
        if (!StillStored(id))
            return;
        if (merwast != 0) {
            int merwastId = static_cast<qint32>(merwast);
            MainModule::Odbior(merwastId);
        } else if (served != 0) {
            forms::MsgBox(QStringLiteral("Ten termin jest już oznaczony, jako obsłużony"), forms::vbCritical);
        } else if (forms::MsgBox(QStringLiteral("Czy klient zostawia merwast?"), forms::vbQuestion | forms::vbYesNo) ==
                   forms::vbYes) {
            MainModule::NewContractWizard();
        }
        if (served == 0 &&
            forms::MsgBox(QStringLiteral("Czy uznać termin za obsłużony?"), forms::vbQuestion | forms::vbYesNo) ==
                forms::vbYes) {
            MainModule::dbMain->Execute(QStringLiteral("UPDATE TERMINY set obsluzony = 1 WHERE termin_id = ") +
                                            QString::number(id),
                                        dao::dbFailOnError);
            // Deleted elsewhere while the questions waited: nothing was stored.
            if (MainModule::dbMain->RecordsAffected() == 0) {
                StoredRecord::TellDeleted();
                ShowTerminy(FollowerPlace());
                return;
            }
        }
        // Without a deletion, the list is rebuilt at the current place to show the new state.
        ShowTerminy();
    });
}

void frmTerminy::Janus_BeforeDelete(bool& Cancel, bool& Response) {
    forms::MsgBox(QStringLiteral("Aby usunąć element musisz go wyedytować!"), forms::vbInformation);
    // Every delete from the grid is refused; an appointment is removed only through its dialog.
    Cancel = true;
    Response = !Response;
}

void frmTerminy::cmdDrukuj_Click() {
    // Printing and export are both handed to the grid manager by command name.
    OnErrorReport("frmTerminy.cmdDrukuj_Click", [&] { Janus->Command(QStringLiteral("print"), false, false); });
}

void frmTerminy::cmdExport_Click() {
    OnErrorReport("frmTerminy.cmdExport_Click", [&] { Janus->Command(QStringLiteral("export"), false, false); });
}
