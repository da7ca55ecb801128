// The calendar's week ("Tydzień") over every station, against raw sqlite3 reading the week's
// appointments in one query and a plain QTreeView of station, day and rows (appointments and the
// free slots between them, by the same walk) showing the same rows.
#include "bench/BenchSupport.h"
#include "bench/SeasonBench.h"

#include "calendar/FreeSlotWalk.h"
#include "calendar/frmTerminy.h"
#include "frame/ProgramClock.h"
#include "frame/modActions.h"
#include "grid/CJanus.h"
#include "platform/gridex/GridEX.h"

#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace season {
namespace {

QString Column(sqlite3_stmt* st, int c) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
}

// Seconds from midnight of a stored time ("1899-12-30 10:30:00").
int Seconds(const QString& stored) {
    const QTime time = QTime::fromString(stored.mid(11, 8), QStringLiteral("HH:mm:ss"));
    return time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0;
}

// One appointment as shown: its start and length, and the row's texts.
struct Visit {
    FreeSlotWalk::Appointment At;
    QStringList Texts;
};

// The plain calendar: the week read in one query, the rows under station and day items.
class PlainWeek {
public:
    PlainWeek() {
        view.setModel(&model);
        view.setUniformRowHeights(true);
    }

    int Show(sqlite3* raw, const QDate& monday) {
        std::vector<std::pair<int, QString>> stations;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, "SELECT stanowisko_id, stanowisko_nazwa FROM STANOWISKA", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            stations.emplace_back(sqlite3_column_int(st, 0), Column(st, 1));
        sqlite3_finalize(st);

        std::map<std::pair<int, QString>, std::vector<Visit>> week;
        const QByteArray sql =
            QStringLiteral("SELECT T.stanowisko_id, substr(T.data, 1, 10), T.godzina, T.dlugosc, T.uwagi, K.nazwa,"
                           " K.telefon1, M.numer, M.samochod_rejestracja, M.miejsce_przechowywania, T.obsluzony"
                           " FROM TERMINY T LEFT JOIN KLIENCI K ON K.klient_id = T.klient_id"
                           " LEFT JOIN MERWASTY M ON M.merwast_id = T.merwast_o_id"
                           " WHERE T.data >= '%1' AND T.data < '%2' ORDER BY T.godzina")
                .arg(monday.toString(Qt::ISODate), monday.addDays(7).toString(Qt::ISODate))
                .toUtf8();
        sqlite3_prepare_v2(raw, sql.constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            Visit v{{Seconds(Column(st, 2)), sqlite3_column_int(st, 3)}, {}};
            for (int c = 3; c <= 10; ++c)
                v.Texts << Column(st, c);
            week[{sqlite3_column_int(st, 0), Column(st, 1)}].push_back(std::move(v));
        }
        sqlite3_finalize(st);

        model.clear();
        model.setHorizontalHeaderLabels({QStringLiteral("godzina"), QStringLiteral("minut"), QStringLiteral("uwagi"),
                                         QStringLiteral("nazwa klienta"), QStringLiteral("telefon"),
                                         QStringLiteral("nr mrw."), QStringLiteral("nr.rej."),
                                         QStringLiteral("miejsce przech."), QStringLiteral("obsł.")});
        int rows = 0;
        for (const auto& [id, name] : stations) {
            auto* station = new QStandardItem(name);
            model.appendRow(station);
            for (int d = 0; d < 7; ++d) {
                const QDate day = monday.addDays(d);
                auto* dayItem = new QStandardItem(QLocale().toString(day, QLocale::ShortFormat));
                station->appendRow(dayItem);
                const std::vector<Visit>& visits = week[{id, day.toString(Qt::ISODate)}];
                std::vector<FreeSlotWalk::Appointment> at;
                for (const Visit& v : visits)
                    at.push_back(v.At);
                for (const FreeSlotWalk::Row& r : FreeSlotWalk::Walk(8 * 3600, 17 * 3600, at)) {
                    QList<QStandardItem*> cells{new QStandardItem(QTime(0, 0).addSecs(r.StartSeconds).toString(
                        QStringLiteral("HH:mm")))};
                    if (r.Free) {
                        cells << new QStandardItem(QString::number(r.Minutes))
                              << new QStandardItem(QStringLiteral("### wolny ###"));
                    } else {
                        for (const QString& text : visits[size_t(r.Appointment)].Texts)
                            cells << new QStandardItem(text);
                    }
                    dayItem->appendRow(cells);
                    ++rows;
                }
            }
        }
        view.expandAll();
        view.repaint();
        return rows;
    }

    QStandardItemModel model;
    QTreeView view;
};

} // namespace

void CalendarWeek(Program& program, int runs) {
    modActions::DoAction(QStringLiteral("terminy"));
    frmTerminy* form = modActions::frmTerminyRef().Get();
    if (!form) {
        std::fprintf(stderr, "the calendar did not open\n");
        std::exit(1);
    }
    // The window takes its size and layout from posted events: let it settle before timing.
    QCoreApplication::processEvents();
    const QDate today = ProgramClock::Today();
    PlainWeek plain;
    plain.view.resize(form->jgLista->size()); // the same area to paint
    bench::ShowExposed(plain.view);
    int plainRows = 0;
    // Only the list changes: it is repainted, as the plain side repaints its view alone.
    // A week takes milliseconds: ten times the runs steady the medians at little cost.
    const bench::TimesInTurn week = bench::TimedInTurn(
        runs * 10,
        [&] {
            form->cmdDataTydzien->click();
            form->jgLista->repaint();
        },
        [&] { plainRows = plain.Show(program.Raw(), today.addDays(1 - today.dayOfWeek())); });
    const int rows = form->Janus->Rows.Count();
    std::printf("calendar week: %d rows (plain %d rows), list %d x %d\n", rows, plainRows, form->jgLista->width(),
                form->jgLista->height());
    program.Close(form);

    Report(QStringLiteral("calendar: the week of every station"), week, 1.5);
}

} // namespace season
