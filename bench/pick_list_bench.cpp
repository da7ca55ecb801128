// Times opening the client pick list of the dictionary dialog ("SELECT * FROM KLIENCI ORDER BY
// NIP", the filter row on, the first screen of rows drawn) over N clients (default 100,000) against
// raw sqlite3 reading the first 50 rows of the same query on the same file; each opening is a fresh
// dialog, as the callers make it. Usage: pick_list_bench [clients]

#include "bench/BenchSupport.h"
#include "dialogs/dlgSlownik.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "grid/CJanus.h"
#include "grid/modJanus.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoTypes.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"
#include "schema/SuppliedDatabase.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

const char* const ClientsSql = "SELECT * FROM KLIENCI ORDER BY NIP";

// The supplied database with `count` clients: a thousand written one by one, then doubled.
void BuildClients(const QString& path, int count) {
    auto ws = dao::DBEngine::CreateWorkspace(QStringLiteral("build"), QStringLiteral("QZVAdmin"), QStringLiteral("bench"));
    auto db = ws->CreateDatabase(path);
    SuppliedDatabase::Build(db, ws, 146);
    ws->BeginTrans();
    for (int i = 1; i <= std::min(count, 1000); ++i)
        db->Execute(QStringLiteral("INSERT INTO KLIENCI (numer, NIP, nazwa, adres_miasto, telefon1) VALUES "
                                   "('K%1', '%2', 'Klient %1', 'Warszawa', '600 000 000')")
                        .arg(i)
                        .arg(1000000000 + (i * 7919) % 1000000),
                    dao::dbFailOnError);
    for (int have = std::min(count, 1000); have < count; have *= 2)
        db->Execute(QStringLiteral("INSERT INTO KLIENCI (numer, NIP, nazwa, adres_miasto, telefon1) "
                                   "SELECT 'K' & (klient_id + %1), '' & (1000000000 + ((klient_id + %1) * 7919) mod 1000000), "
                                   "'Klient ' & (klient_id + %1), adres_miasto, telefon1 FROM KLIENCI")
                        .arg(have),
                    dao::dbFailOnError);
    db->Execute(QStringLiteral("DELETE FROM KLIENCI WHERE klient_id > ") + QString::number(count), dao::dbFailOnError);
    ws->CommitTrans();
    db->Close();
    ws->Close();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int clients = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("merwast.mdb"));
    const QString mdw = QDir(dir.path()).filePath(QStringLiteral("merwast.mdw"));
    dao::DBEngine::CreateWorkgroupFile(mdw, QStringLiteral("QZVAdmin"), QStringLiteral("bench"));
    dao::DBEngine::SetSystemDB(mdw);
    std::printf("building %d clients ...\n", clients);
    BuildClients(path, clients);
    MainModule::strDBPath = path;
    MainModule::strDBUser = QStringLiteral("QZVAdmin");
    MainModule::strDBPassword = QStringLiteral("bench");
    XMDIForm main;
    MainModule::MDIMain = &main;
    main.XNavi->SetDatabaseName(path);
    main.XNavi->SetSystemDB(mdw);
    main.XNavi->SetUserName(QStringLiteral("QZVAdmin"));
    main.XNavi->SetPassword(QStringLiteral("bench"));

    int shown = 0;
    const auto open = [&] {
        dlgSlownik dialog;
        dialog.DictName = QStringLiteral("Klienci");
        dialog.Query = QString::fromLatin1(ClientsSql);
        dialog.FilterOn = true;
        dialog.CRUDDisabled = true;
        dialog.show();
        dialog.jgSlowniki->repaint();
        shown = dialog.jgSlowniki->RowCount();
        dialog.done(QDialog::Rejected);
    };
    open(); // the first opening also pays for loading what every later one shares

    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_create_collation(raw, "JETTEXT", SQLITE_UTF8, nullptr, &bench::NoCase);
    const int runs = 7;
    const double dialogMs = bench::MedianMs(runs, open);
    const double plain = bench::MedianMs(runs, [&] { bench::RawRead(raw, QString::fromLatin1(ClientsSql), 50); });
    // The parts: the log-on of the dialog's own connection (a password check by design), and the
    // list's refresh to the first screen on an open dialog.
    const double logon = bench::MedianMs(runs, [&] {
        dao::DBEngine::CreateWorkspace(QStringLiteral("dlgSlownik"), QStringLiteral("QZVAdmin"), QStringLiteral("bench"))
            ->Close();
    });
    dlgSlownik kept;
    kept.DictName = QStringLiteral("Klienci");
    kept.Query = QString::fromLatin1(ClientsSql);
    kept.FilterOn = true;
    kept.show();
    const double refresh = bench::MedianMs(runs, [&] {
        kept.JanusSlowniki->Refresh(true, false, false);
        kept.jgSlowniki->repaint();
    });
    kept.done(QDialog::Rejected);
    sqlite3_close(raw);
    MainModule::MDIMain = nullptr;
    std::printf("clients in the list %d\n", shown);
    std::printf("%-40s dialog %8.3f ms   raw %8.3f ms   ratio %5.2f (target 1.5)\n", "client pick list, first screen",
                dialogMs, plain, dialogMs / plain);
    std::printf("%-40s        %8.3f ms\n", "of it the own connection's log-on", logon);
    std::printf("%-40s dialog %8.3f ms   raw %8.3f ms   ratio %5.2f\n", "refresh of the open list, first screen", refresh,
                plain, refresh / plain);
    return 0;
}
