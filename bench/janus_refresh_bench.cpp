// Times CJanus::Refresh of the deposit list (the stored list query, unreleased contracts) over a
// database built as velmora-mkdb --rows N builds it (default 100,000 contracts), with the first
// 50 rows shown, against raw sqlite3 reading the same 50 rows of the equivalent query on the same
// file. Usage: janus_refresh_bench [rows]

#include "bench/BenchSupport.h"
#include "bench/DepositListBench.h"
#include "frame/ProgramValues.h"
#include "grid/CJanus.h"
#include "grid/modJanus.h"
#include "platform/dao/DBEngine.h"
#include "platform/gridex/GridEX.h"

#include <QApplication>
#include <QDir>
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

    // A list window showing about 50 rows.
    QWidget window;
    window.resize(1200, 1100);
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
    const double list = bench::MedianMs(runs, refresh);
    const double plain = bench::MedianMs(runs, [&] { bench::RawRead(raw, QString::fromLatin1(bench::RawDepositListSql), 50); });
    sqlite3_close(raw);
    std::printf("rows in the list %d, first refresh %.3f ms\n", grid->RowCount(), first);
    std::printf("%-34s janus %8.3f ms   raw %8.3f ms   ratio %5.2f (target 1.5)\n", "refresh, first 50 rows shown", list,
                plain, list / plain);
    return 0;
}
