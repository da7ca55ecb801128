// Times CJanus::Refresh of the deposit list (the stored list query, unreleased contracts) over a
// database built as velmora-mkdb --rows N builds it (default 100,000 contracts), with the first
// 50 rows shown, against raw sqlite3 reading the same 50 rows of the equivalent query on the same
// file. Usage: janus_refresh_bench [rows]

#include "bench/BenchSupport.h"
#include "frame/ProgramValues.h"
#include "grid/CJanus.h"
#include "grid/modJanus.h"
#include "platform/dao/DBEngine.h"
#include "platform/gridex/GridEX.h"
#include "schema/DemoData.h"
#include "schema/SuppliedDatabase.h"

#include <QApplication>
#include <QDate>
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

// The database as velmora-mkdb --rows builds it.
void Build(const QString& path, int rows) {
    auto ws = dao::DBEngine::CreateWorkspace(QStringLiteral("build"), QStringLiteral("QZVAdmin"), QStringLiteral("bench"));
    auto db = ws->CreateDatabase(path);
    SuppliedDatabase::Build(db, ws, 146);
    ws->BeginTrans();
    DemoData::InsertContracts(rows, QDate::currentDate());
    ws->CommitTrans();
    db->Close();
    ws->Close();
}

// The list query written for raw SQLite: the same joins and columns as the stored query.
const char* RawListSql =
    "SELECT MERWASTY.*, KLIENCI.nazwa AS klient, KLIENCI.NIP, KLIENCI.adres_ulica, KLIENCI.adres_kod,"
    " KLIENCI.adres_miasto, KLIENCI.telefon1, KLIENCI.telefon2, KLIENCI.numer AS numerK,"
    " SAMOCHODY_MODELE.nazwa AS samochod_marka,"
    " coalesce(KLIENCI.NIP, '') || ' / ' || coalesce(KLIENCI.nazwa, '') AS nip_nazwa, S.ilosc_suma"
    " FROM MERWASTY INNER JOIN KLIENCI ON KLIENCI.klient_id = MERWASTY.klient_id"
    " LEFT JOIN SAMOCHODY_MODELE ON SAMOCHODY_MODELE.samochod_model_id = MERWASTY.samochod_model_id"
    " LEFT JOIN (SELECT merwast_id, sum(ilosc) AS ilosc_suma FROM POZYCJE GROUP BY merwast_id) AS S"
    " ON S.merwast_id = MERWASTY.merwast_id WHERE MERWASTY.odbior_data IS NULL";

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
    Build(path, rows);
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
    const double plain = bench::MedianMs(runs, [&] { bench::RawRead(raw, QString::fromLatin1(RawListSql), 50); });
    sqlite3_close(raw);
    std::printf("rows in the list %d, first refresh %.3f ms\n", grid->RowCount(), first);
    std::printf("%-34s janus %8.3f ms   raw %8.3f ms   ratio %5.2f (target 1.5)\n", "refresh, first 50 rows shown", list,
                plain, list / plain);
    return 0;
}
