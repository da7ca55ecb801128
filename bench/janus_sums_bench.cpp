// Times CJanus::Refresh of the deposit list with two column sums (price and quantity) over a
// database built as velmora-mkdb --rows N builds it (default 100,000 contracts), with the first
// 50 rows shown, against raw sqlite3 reading the same 50 rows and the two sums of the equivalent
// query on the same file. Usage: janus_sums_bench [rows]

#include "bench/BenchSupport.h"
#include "bench/DepositListBench.h"
#include "frame/ProgramValues.h"
#include "grid/CJanus.h"
#include "platform/dao/DBEngine.h"
#include "platform/gridex/GridEX.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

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
    const QString path = QDir(dir.path()).filePath(QStringLiteral("merwast.mdb"));
    const QString mdw = QDir(dir.path()).filePath(QStringLiteral("merwast.mdw"));
    dao::DBEngine::CreateWorkgroupFile(mdw, QStringLiteral("QZVAdmin"), QStringLiteral("bench"));
    dao::DBEngine::SetSystemDB(mdw);
    std::printf("building %d contracts ...\n", rows);
    bench::BuildDepositDatabase(path, rows);
    MainModule::strDBPath = path;
    MainModule::strDBUser = QStringLiteral("QZVAdmin");
    MainModule::strDBPassword = QStringLiteral("bench");

    // A list window showing about 50 rows, its two sum boxes under the grid.
    QWidget window;
    window.resize(1200, 1120);
    auto* grid = new gridex::GridEX(&window);
    grid->setObjectName(QStringLiteral("jgLista"));
    grid->setGeometry(0, 0, 1200, 1080);
    auto* txtCena = new QLineEdit(&window);
    auto* txtIlosc = new QLineEdit(&window);
    txtCena->setGeometry(0, 1085, 100, 20);
    txtIlosc->setGeometry(0, 1085, 100, 20);
    window.show();
    CJanus janus;
    janus.Init(grid);
    janus.AddSum(QStringLiteral("cena"), txtCena);
    janus.AddSum(QStringLiteral("ilosc_suma"), txtIlosc);
    janus.SetRecordSource(QStringLiteral("SELECT * FROM V_MERWASTY_LISTA WHERE isnull(odbior_data)"));
    auto refresh = [&] {
        janus.Refresh();
        grid->repaint();
    };
    refresh();

    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_create_collation(raw, "JETTEXT", SQLITE_UTF8, nullptr, &bench::NoCase);
    const QString sql = QString::fromLatin1(bench::RawDepositListSql);
    const int runs = 9;
    const double list = bench::MedianMs(runs, refresh);
    const double plain = bench::MedianMs(runs, [&] {
        bench::RawRead(raw, sql, 50);
        RawSums(raw, sql);
    });
    sqlite3_close(raw);
    std::printf("rows in the list %d, sums %s and %s\n", grid->RowCount(), qPrintable(txtCena->text()),
                qPrintable(txtIlosc->text()));
    std::printf("%-40s janus %8.3f ms   raw %8.3f ms   ratio %5.2f (target 2)\n",
                "refresh with two sums, first 50 rows", list, plain, list / plain);
    return 0;
}
