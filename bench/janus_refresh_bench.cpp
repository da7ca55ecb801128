// Times CJanus::Refresh of the deposit list (the stored list query, unreleased contracts) over a
// database built as velmora-mkdb --rows N builds it (default 100,000 contracts), with the first
// 50 rows shown, against raw sqlite3 reading the same 50 rows of the equivalent query on the same
// file; then the same refresh with two column sums (price and quantity) against raw sqlite3 reading
// the 50 rows and the two sums of the query, and the sums alone. Usage: janus_refresh_bench [rows]

#include "bench/BenchSupport.h"
#include "bench/DepositListBench.h"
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

// The two sums of the query, as a program would read them.
double RawSums(sqlite3* db, const QString& sql) {
    sqlite3_stmt* st = nullptr;
    const QByteArray text =
        (QStringLiteral("SELECT sum(cena), sum(ilosc_suma) FROM (") + sql + QStringLiteral(")")).toUtf8();
    sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr);
    double total = 0;
    if (sqlite3_step(st) == SQLITE_ROW)
        total = sqlite3_column_double(st, 0) + sqlite3_column_double(st, 1);
    sqlite3_finalize(st);
    return total;
}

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
    janus.Init(grid);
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
    std::printf(line, "refresh with two sums, first 50 rows", summed, plainSummed, summed / plainSummed, " (target 2)");
    std::printf(line, "the two sums alone", sums, plainSums, sums / plainSums, "");
    return 0;
}
