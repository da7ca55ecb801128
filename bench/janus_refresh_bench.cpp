// Times CJanus::Refresh of the deposit list (the stored list query, unreleased contracts) over a
// database built as velmora-mkdb --rows N builds it (default 100,000 contracts), with the first
// 50 rows shown, against raw sqlite3 reading the same 50 rows of the equivalent query on the same
// file; then the same refresh with two column sums (price and quantity) against raw sqlite3 reading
// the 50 rows and the two sums of the query, and the sums alone; before the sums, a contains
// criterion on the client typed into the filter row against raw sqlite3 with the equivalent LIKE.
// Usage: janus_refresh_bench [rows]

#include "bench/BenchSupport.h"
#include "bench/DepositListBench.h"
#include "filters/CJanusFilterControl.h"
#include "frame/ProgramValues.h"
#include "grid/CJanus.h"
#include "grid/modJanus.h"
#include "platform/gridex/GridEX.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using bench::RawSums;

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    QTemporaryDir dir;
    const QString path = bench::PrepareDepositDatabase(dir, rows);

    // A list window showing about 50 rows.
    QWidget window;
    window.resize(1200, 1120);
    auto* grid = new gridex::GridEX(&window);
    grid->setObjectName(QStringLiteral("jgLista"));
    grid->setGeometry(0, 0, 1200, 1080);
    window.show();
    CJanus janus;
    MainModule::DefMatchingType = 1; // contains, as at start-up
    janus.Init(grid, nullptr, QString(), true);
    janus.SetRecordSource(QStringLiteral("SELECT * FROM V_MERWASTY_LISTA WHERE isnull(odbior_data)"));
    auto refresh = [&] {
        janus.Refresh();
        grid->repaint();
    };
    const auto firstStart = Clock::now();
    refresh();
    const double first = std::chrono::duration<double, std::milli>(Clock::now() - firstStart).count();

    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_create_collation(raw, "JETTEXT", SQLITE_UTF8, nullptr, &bench::NoCase);
    const int runs = 9;
    const QString sql = QString::fromLatin1(bench::RawDepositListSql);
    const double list = bench::MedianMs(runs, refresh);
    const double plain = bench::MedianMs(runs, [&] { bench::RawRead(raw, sql, 50); });

    // A contains criterion on the client in the filter row built over the refreshed columns.
    janus.LoadFilterControls();
    CJanusFilterControl& klient = *janus.colFilterControls.Item(QStringLiteral("klient"));
    klient.SetValue(QStringLiteral("lient 12"));
    const double filtered = bench::MedianMs(runs, refresh);
    const int filteredRows = grid->RowCount();
    const QString rawFiltered = sql + QStringLiteral(" AND KLIENCI.nazwa LIKE '%lient 12%'");
    const double plainFiltered = bench::MedianMs(runs, [&] { bench::RawRead(raw, rawFiltered, 50); });
    klient.SetValue(QString());

    // Two sum boxes under the grid.
    auto* txtCena = new QLineEdit(&window);
    auto* txtIlosc = new QLineEdit(&window);
    txtCena->setGeometry(0, 1085, 100, 20);
    txtIlosc->setGeometry(0, 1085, 100, 20);
    janus.AddSum(QStringLiteral("cena"), txtCena);
    janus.AddSum(QStringLiteral("ilosc_suma"), txtIlosc);
    const double summed = bench::MedianMs(runs, refresh);
    const double plainSummed = bench::MedianMs(runs, [&] {
        bench::RawRead(raw, sql, 50);
        RawSums(raw, sql);
    });
    const double sums = bench::MedianMs(runs, [&] { janus.CalculateSum(); });
    const double plainSums = bench::MedianMs(runs, [&] { RawSums(raw, sql); });
    sqlite3_close(raw);
    std::printf("rows in the list %d, first refresh %.3f ms, sums %s and %s\n", grid->RowCount(), first,
                qPrintable(txtCena->text()), qPrintable(txtIlosc->text()));
    const char* line = "%-40s janus %8.3f ms   raw %8.3f ms   ratio %5.2f%s\n";
    std::printf(line, "refresh, first 50 rows shown", list, plain, list / plain, " (target 1.5)");
    std::printf("rows with the client criterion %d\n", filteredRows);
    std::printf(line, "contains on the client, first 50 rows", filtered, plainFiltered, filtered / plainFiltered,
                " (target 1.5)");
    std::printf(line, "refresh with two sums, first 50 rows", summed, plainSummed, summed / plainSummed, " (target 2)");
    std::printf(line, "the two sums alone", sums, plainSums, sums / plainSums, "");
    return 0;
}
