// The calendar window's rows over the demo appointments: stations, days and free slots.
#include "grid/JanusFixture.h"

#include "calendar/frmTerminy.h"
#include "frame/XMDIForm.h"
#include "platform/forms/DateBox.h"
#include "platform/navigator/DBCombo.h"

#include <QAction>
#include <QMap>
#include <QMenu>

namespace {

// Demo appointments (made on 2026-12-14): on the 15th station 1 at 08:00/30 and 10:30/45, station 2
// at 09:00/20; on the 16th station 1 at 08:30/20 and station 2 at 12:00/30 without a client.
class CalendarRows : public JanusTest {
protected:
    // The MainModule globals go in before the form is built; the form then gets its station data
    // refreshed and its station box refilled before InitJanus. Opening hours run from 08:00 to
    // 16:00, so a station-day without appointments is a single free slot of 480 minutes.
    void SetUp() override {
        JanusTest::SetUp();
        main = std::make_unique<XMDIForm>();
        MainModule::MDIMain = main.get();
        MainModule::dbMain = Database;
        MainModule::FirmaGodzOd = MainModule::ZeroDate().addSecs(8 * 3600);
        MainModule::FirmaGodzDo = MainModule::ZeroDate().addSecs(16 * 3600);
        window = std::make_unique<frmTerminy>();
        window->datStanowiska->SetDatabase(Database);
        window->datStanowiska->Refresh();
        window->dbcTStanowisko->ReFill();
        window->InitJanus();
    }
    // The form is dropped first, while the database and the main window it was built against still
    // exist.
    void TearDown() override {
        window.reset();
        MainModule::dbMain.reset();
        JanusTest::TearDown();
        main.reset();
    }

    // The station box is left as it stands, so tests that pick a station set it before calling
    // this.
    void Build(const QDate& from, const QDate& to) {
        window->dtpTDataOd->setDate(from);
        window->dtpTDataDo->setDate(to);
        window->ShowTerminy();
    }

    // "Stanowisko 1 15 A 08:00 30" or "Stanowisko 2 15 F 09:20 400" per row.
    QStringList Rows() const {
        // Each line joins the station name, the day of the month, A for an appointment or F for a
        // free slot, the start time and the length in minutes. Along the way it checks that a row
        // is free exactly when its termin_id is 0 and its uwagi holds the free-slot marker.
        QStringList rows;
        for (const CRowPtr& row : window->Janus->Rows) {
            auto v = [&](const char* key) { return row->Fields[key]->Value; };
            const bool free = v("termin_id").toInt() == 0;
            EXPECT_EQ(free, v("uwagi").toString() == QStringLiteral("### wolny ###"));
            QString line = QStringLiteral("%1 %2 %3 %4 %5")
                               .arg(v("stanowisko_nazwa").toString())
                               .arg(v("data").toDateTime().date().day())
                               .arg(free ? QStringLiteral("F") : QStringLiteral("A"))
                               .arg(v("godzina").toDateTime().toString(QStringLiteral("HH:mm")))
                               .arg(v("dlugosc").toInt());
            rows << line;
        }
        return rows;
    }

    std::unique_ptr<XMDIForm> main;
    std::unique_ptr<frmTerminy> window;
};

// Station 1 books 08:00 for 30 minutes, which ends at 08:30, so 120 minutes stay free until 10:30.
// Its 45 minutes from 10:30 end at 11:15, leaving 285 minutes to 16:00. Station 2 is free for 60
// minutes before 09:00 and for 400 minutes after 09:20.
TEST_F(CalendarRows, AllStationsInTheirOrderWithTheirFreeSlots) {
    Build(QDate(2026, 12, 15), QDate(2026, 12, 15));
    EXPECT_EQ(Rows(), (QStringList{
                          QStringLiteral("Stanowisko 1 15 A 08:00 30"), QStringLiteral("Stanowisko 1 15 F 08:30 120"),
                          QStringLiteral("Stanowisko 1 15 A 10:30 45"), QStringLiteral("Stanowisko 1 15 F 11:15 285"),
                          QStringLiteral("Stanowisko 2 15 F 08:00 60"), QStringLiteral("Stanowisko 2 15 A 09:00 20"),
                          QStringLiteral("Stanowisko 2 15 F 09:20 400")}));
    EXPECT_EQ(window->jgLista->ItemCount(), 7);
    EXPECT_FALSE(main->mnuContext->findChild<QAction*>(QStringLiteral("mnuRefresh"))->isVisible());

    // An appointment row carries the record's ids and texts; a free row zeros and empty texts.
    const CRow& appointment = *window->Janus->Rows.Item(1);
    EXPECT_GT(appointment.Fields["termin_id"]->Value.toInt(), 0);
    EXPECT_EQ(appointment.Fields["klient_id"]->Value.toInt(), 1);
    EXPECT_EQ(appointment.Fields["merwast_o_id"]->Value.toInt(), 1);
    EXPECT_EQ(appointment.Fields["uwagi"]->Value.toString(), QStringLiteral("wymiana na letnie"));
    EXPECT_FALSE(appointment.Fields["nazwa"]->Value.toString().isEmpty());
    EXPECT_FALSE(appointment.Fields["numer"]->Value.toString().isEmpty());
    const CRow& free = *window->Janus->Rows.Item(2);
    for (const char* key : {"termin_id", "klient_id", "merwast_o_id", "obsluzony"})
        EXPECT_EQ(free.Fields[key]->Value.toInt(), 0) << key;
    for (const char* key : {"nazwa", "telefon1", "numer", "samochod_rejestracja", "miejsce_przechowywania"})
        EXPECT_EQ(free.Fields[key]->Value.toString(), QString()) << key;
    EXPECT_EQ(free.Fields["stanowisko_id"]->Value.toInt(), 1);
    // The free row keeps its station id and carries 15 fields in all.
    EXPECT_EQ(free.Fields.Count(), 15);
}

TEST_F(CalendarRows, ChosenStationOverTwoDays) {
    // Only the 16th's appointment on station 2 sits at 12:00 in the demo data, so only that one is
    // marked served; it becomes Item(5) below.
    Execute(QStringLiteral("UPDATE TERMINY SET obsluzony = '1' WHERE godzina = #12:00#"));
    // Bound text "2" keeps station 2 only, so station 1's rows drop out on both days.
    window->dbcTStanowisko->SetBoundText(QStringLiteral("2"));
    Build(QDate(2026, 12, 15), QDate(2026, 12, 16));
    // On the 16th, 08:00 to 12:00 gives 240 free minutes and 12:30 to 16:00 gives 210.
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("Stanowisko 2 15 F 08:00 60"), QStringLiteral("Stanowisko 2 15 A 09:00 20"),
                                   QStringLiteral("Stanowisko 2 15 F 09:20 400"), QStringLiteral("Stanowisko 2 16 F 08:00 240"),
                                   QStringLiteral("Stanowisko 2 16 A 12:00 30"), QStringLiteral("Stanowisko 2 16 F 12:30 210")}));
    // Without a client the ids are 0; served reads as 1.
    const CRow& unlinked = *window->Janus->Rows.Item(5);
    EXPECT_EQ(unlinked.Fields["klient_id"]->Value.toInt(), 0);
    EXPECT_EQ(unlinked.Fields["obsluzony"]->Value.toInt(), 1);
    EXPECT_EQ(window->jgLista->ItemCount(), 6);
}

TEST_F(CalendarRows, RangeStationBoxAndHoursEdges) {
    // A to-date before the from-date builds the from-date only; "0" in the box means all stations.
    window->dbcTStanowisko->SetBoundText(QStringLiteral("0"));
    // The 20th has no appointments, so each station gets one slot of 480 minutes, from 08:00 to
    // 16:00.
    Build(QDate(2026, 12, 20), QDate(2026, 12, 18));
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("Stanowisko 1 20 F 08:00 480"), QStringLiteral("Stanowisko 2 20 F 08:00 480")}));

    // An hour-less appointment first, at 00:00; opening after closing leaves only the appointments.
    Execute(QStringLiteral("UPDATE TERMINY SET godzina = Null WHERE godzina = #10:30#"));
    // Opening at 16:00 and closing at 08:00 leave no free time between them.
    MainModule::FirmaGodzOd = MainModule::ZeroDate().addSecs(16 * 3600);
    MainModule::FirmaGodzDo = MainModule::ZeroDate().addSecs(8 * 3600);
    window->dbcTStanowisko->SetBoundText(QStringLiteral("1"));
    Build(QDate(2026, 12, 15), QDate(2026, 12, 15));
    // Two rows remain: the former 10:30 appointment of 45 minutes, now hour-less, followed by the
    // 08:00 one.
    EXPECT_EQ(Rows().size(), 2);
    EXPECT_TRUE(Rows().value(0).startsWith(QStringLiteral("Stanowisko 1 15 A 00:00 45")));
    EXPECT_TRUE(Rows().value(1).startsWith(QStringLiteral("Stanowisko 1 15 A 08:00 30")));

    // The rebuild starts empty: no stations, no rows.
    Execute(QStringLiteral("DELETE * FROM TERMINY"));
    Execute(QStringLiteral("DELETE * FROM STANOWISKA"));
    // The station data is refreshed after the delete and the box is cleared, so the build finds no
    // station to walk.
    window->datStanowiska->Refresh();
    window->dbcTStanowisko->SetBoundText(QString());
    Build(QDate(2026, 12, 15), QDate(2026, 12, 15));
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(window->jgLista->ItemCount(), 0);
}

// The rebuild reads the range at once; each station-day still shows exactly the appointments the
// day's own query returns, in its order: same-hour ones, a date with a time of day (matched by no
// day) and days outside the range included.
TEST_F(CalendarRows, EachStationDayShowsWhatItsOwnQueryReturns) {
    // The inserts add two 13:00 appointments on station 1 on the 15th, a noon one on station 2,
    // one whose date carries 10:00, one on the 17th and one on the 16th.
    for (const char* values : {"#2026-12-15#, #13:00#, 1, 30, 'pierwsza'", "#2026-12-15#, #13:00#, 1, 15, 'druga'",
                               "#2026-12-15#, #12:00#, 2, 30, 'trzecia'", "#2026-12-15 10:00#, #14:00#, 1, 30, 'z godziną'",
                               "#2026-12-17#, #09:00#, 1, 30, 'poza zakresem'", "#2026-12-16#, #13:00#, 1, 30, 'czwarta'"})
        Execute(QStringLiteral("INSERT INTO TERMINY (data, godzina, stanowisko_id, dlugosc, uwagi) VALUES (") +
                QString::fromUtf8(values) + QStringLiteral(")"));
    Build(QDate(2026, 12, 15), QDate(2026, 12, 16));

    QMap<QString, QList<int>> shown;
    // Keys read "station day", for example "1 15", with the appointment ids in row order; free
    // rows are skipped because their id is 0.
    for (const CRowPtr& row : window->Janus->Rows)
        if (const int id = row->Fields["termin_id"]->Value.toInt())
            shown[QStringLiteral("%1 %2").arg(row->Fields["stanowisko_id"]->Value.toInt())
                      .arg(row->Fields["data"]->Value.toDateTime().date().day())] << id;
    QMap<QString, QList<int>> queried;
    for (int station : {1, 2})
        for (const QString& day : {QStringLiteral("2026-12-15"), QStringLiteral("2026-12-16")}) {
            // Each station-day gets its own query over V_TERMINY, ordered by godzina. day.right(2)
            // turns "2026-12-15" into 15 so that the keys match those built above.
            auto rs = Database->OpenRecordset(QStringLiteral("SELECT * FROM V_TERMINY WHERE data = #%1# AND stanowisko_id = %2 "
                                                             "order by godzina").arg(day).arg(station),
                                              dao::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext())
                queried[QStringLiteral("%1 %2").arg(station).arg(day.right(2).toInt())]
                    << rs->Fields(QStringLiteral("termin_id")).Value().toInt();
        }
    // Comparing the maps checks both the membership and the order of ids per station-day. A key is
    // present on either side only when it holds at least one appointment.
    EXPECT_EQ(shown, queried);
    // Station 1 on the 15th holds four appointments: the demo's 08:00 and 10:30 plus pierwsza and
    // druga. The one whose date carries a time of day is not among them.
    EXPECT_EQ(shown.value(QStringLiteral("1 15")).size(), 4);
    // Same-hour appointments in booking order.
    const QStringList rows = Rows();
    // Booking order puts pierwsza, 30 minutes, before druga, 15 minutes.
    EXPECT_LT(rows.indexOf(QStringLiteral("Stanowisko 1 15 A 13:00 30")), rows.indexOf(QStringLiteral("Stanowisko 1 15 A 13:00 15")));
    // This makes sure the line was found at all, since an indexOf of -1 would also pass the check
    // above.
    EXPECT_GE(rows.indexOf(QStringLiteral("Stanowisko 1 15 A 13:00 30")), 0);
}

} // namespace
