// Times opening the deposit list window over a database built as velmora-mkdb --rows N builds it
// (default 100,000 contracts): the window's load with its first screen of about 50 rows and both
// sums, against raw sqlite3 reading the same 50 rows of the equivalent query in the list's order
// (the design sort on the number) and its two sums on the same file; then the window's refresh (F5),
// and a contains criterion on the client typed into the filter row, against raw sqlite3 with the
// equivalent LIKE (rows and sums). The raw connection compares texts with the layer's own collation.
// Usage: deposit_list_bench [rows]

#include "bench/BenchSupport.h"
#include "bench/DepositListBench.h"
#include "deposits/frmLista.h"
#include "filters/CJanusFilterControl.h"
#include "frame/ProgramValues.h"
#include "grid/CJanus.h"
#include "grid/modJanus.h"
#include "platform/gridex/GridEX.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    QTemporaryDir dir;
    const QString path = bench::PrepareDepositDatabase(dir, rows);
    MainModule::DefMatchingType = 1; // contains, as at start-up

    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_create_collation(raw, "JETTEXT", SQLITE_UTF8, nullptr, &bench::JetCollation);
    const QString sql = QString::fromLatin1(bench::RawDepositListSql);
    // The window shows the list sorted on the number: the raw read takes the same first rows.
    const auto rawScreen = [&](const QString& query) {
        bench::RawRead(raw, query + QStringLiteral(" ORDER BY MERWASTY.numer"), 50);
        bench::RawSums(raw, query);
    };

    const int runs = 5;
    std::unique_ptr<frmLista> list;
    const auto open = [&] {
        list.reset();
        list = std::make_unique<frmLista>();
        list->resize(1200, 1200);
        list->show();
        list->repaint();
    };
    const double opening = bench::MedianMs(runs, open);
    const double plainOpening = bench::MedianMs(runs, [&] { rawScreen(sql); });
    const double unsorted = bench::MedianMs(runs, [&] {
        bench::RawRead(raw, sql, 50);
        bench::RawSums(raw, sql);
    });
    const int listed = list->jgLista->RowCount();
    const QString cena = list->txtSuma[1]->text();
    const QString ilosc = list->txtSuma[2]->text();

    CJanus& janus = *list->Janus();
    const auto refresh = [&] {
        list->Form_KeyUp(116, 0); // F5
        list->repaint();
    };
    const double refreshed = bench::MedianMs(runs, refresh);

    CJanusFilterControl& klient = *janus.colFilterControls.Item(QStringLiteral("klient"));
    klient.SetValue(QStringLiteral("lient 12"));
    const double filtered = bench::MedianMs(runs, refresh);
    const int filteredRows = list->jgLista->RowCount();
    const QString rawFiltered = sql + QStringLiteral(" AND KLIENCI.nazwa LIKE '%lient 12%'");
    const double plainFiltered = bench::MedianMs(runs, [&] { rawScreen(rawFiltered); });
    sqlite3_close(raw);
    list.reset();

    std::printf("rows in the list %d, sums %s and %s; rows with the client criterion %d\n", listed, qPrintable(cena),
                qPrintable(ilosc), filteredRows);
    const char* line = "%-46s window %8.3f ms   raw %8.3f ms   ratio %5.2f%s\n";
    std::printf(line, "opening: first 50 rows and both sums", opening, plainOpening, opening / plainOpening,
                " (target 2)");
    // The first screen's target (1.5) is held to with the sums read too, on both sides.
    std::printf(line, "refresh (F5): first 50 rows and both sums", refreshed, plainOpening, refreshed / plainOpening,
                " (target 1.5)");
    std::printf(line, "contains on the client: rows and sums", filtered, plainFiltered, filtered / plainFiltered,
                " (target 1.5)");
    std::printf("raw first 50 rows unsorted and both sums, for comparison: %.3f ms\n", unsorted);
    modJanus::Reset();
    return 0;
}
