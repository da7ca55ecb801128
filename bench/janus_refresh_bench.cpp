// Times CJanus::Refresh of the deposit list (the stored list query, unreleased contracts) over a
// database built as velmora-mkdb --rows N builds it (default 100,000 contracts), with the first
// 50 rows shown, against the plain way to the same screen: raw sqlite3 (the layer's collation)
// reading the first 50 rows of the equivalent query, in the same order (the list here has no sort,
// so neither side sorts), into a plain QTableWidget of the grid's size that is painted as the grid
// is; then a contains criterion on the client typed into the filter row against the equivalent LIKE;
// then the refresh with two column sums (price and quantity) against the same 50 rows and the two
// sums of the query, and the sums alone. Each pair is timed run by run in turn.
// Usage: janus_refresh_bench [rows]

#include "bench/BenchSupport.h"
#include "bench/DepositListBench.h"
#include "bench/PlainList.h"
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
#include <sqlite3.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    QTemporaryDir dir;
    const QString path = bench::PrepareDepositDatabase(dir, rows);

    // A list window showing about 50 rows, exposed so that its repaint paints; the plain window
    // beside it, the same size.
    QWidget window;
    window.resize(1200, 1120);
    auto* grid = new gridex::GridEX(&window);
    grid->setObjectName(QStringLiteral("jgLista"));
    grid->setGeometry(0, 0, 1200, 1080);
    bench::ShowExposed(window);
    QWidget host;
    host.resize(1200, 1120);
    bench::ShowExposed(host);
    bench::PlainList plainList(host, QSize(1200, 1120));

    CJanus janus;
    MainModule::DefMatchingType = 1; // contains, as at start-up
    janus.Init(grid, nullptr, QString(), true);
    janus.SetRecordSource(QStringLiteral("SELECT * FROM V_MERWASTY_LISTA WHERE isnull(odbior_data)"));
    auto refresh = [&] {
        janus.Refresh();
        grid->repaint();
    };
    const double first = bench::TimedMs(refresh);

    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_create_collation(raw, "JETTEXT", SQLITE_UTF8, nullptr, &bench::JetCollation);
    const int runs = 9;
    const QString sql = QString::fromLatin1(bench::RawDepositListSql);
    const QString unordered;   // the grid has no sort: the query's own order on both sides
    const bench::TimesInTurn list =
        bench::TimedInTurn(runs, refresh, [&] { plainList.Show(raw, sql, unordered, false); });

    // A contains criterion on the client in the filter row built over the refreshed columns.
    janus.LoadFilterControls();
    CJanusFilterControl& klient = *janus.colFilterControls.Item(QStringLiteral("klient"));
    klient.SetValue(QStringLiteral("lient 12"));
    const QString rawFiltered = sql + QStringLiteral(" AND KLIENCI.nazwa LIKE '%lient 12%'");
    const bench::TimesInTurn filtered =
        bench::TimedInTurn(runs, refresh, [&] { plainList.Show(raw, rawFiltered, unordered, false); });
    const int filteredRows = grid->RowCount();
    klient.SetValue(QString());

    // Two sum boxes under the grid.
    auto* txtCena = new QLineEdit(&window);
    auto* txtIlosc = new QLineEdit(&window);
    txtCena->setGeometry(0, 1085, 100, 20);
    txtIlosc->setGeometry(0, 1085, 100, 20);
    janus.AddSum(QStringLiteral("cena"), txtCena);
    janus.AddSum(QStringLiteral("ilosc_suma"), txtIlosc);
    const bench::TimesInTurn summed =
        bench::TimedInTurn(runs, refresh, [&] { plainList.Show(raw, sql, unordered, true); });
    const bench::TimesInTurn sums =
        bench::TimedInTurn(runs, [&] { janus.CalculateSum(); }, [&] { bench::RawSums(raw, sql); });
    sqlite3_close(raw);
    std::printf("rows in the list %d, first refresh %.3f ms, sums %s and %s (plain %s and %s)\n", grid->RowCount(), first,
                qPrintable(txtCena->text()), qPrintable(txtIlosc->text()), qPrintable(plainList.price.text()),
                qPrintable(plainList.quantity.text()));
    const auto line = [](const char* what, const bench::TimesInTurn& t, const char* target) {
        std::printf("%-40s janus %8.3f ms   plain %8.3f ms   ratio %5.2f%s\n", what, t.First, t.Second, t.Ratio, target);
    };
    line("refresh, first 50 rows shown", list, " (target 1.5)");
    std::printf("rows with the client criterion %d\n", filteredRows);
    line("contains on the client, first 50 rows", filtered, " (target 1.5)");
    line("refresh with two sums, first 50 rows", summed, " (target 2)");
    line("the two sums alone", sums, "");
    return 0;
}
