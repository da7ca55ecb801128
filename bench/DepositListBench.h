#pragma once

// Shared by the grid manager's benchmarks: a database as velmora-mkdb --rows builds it, and the
// deposit list query written for raw SQLite.

#include "frame/ProgramValues.h"
#include "platform/dao/DBEngine.h"
#include "schema/DemoData.h"
#include "schema/SuppliedDatabase.h"

#include <QDate>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace bench {

inline void BuildDepositDatabase(const QString& path, int rows) {
    auto ws = dao::DBEngine::CreateWorkspace(QStringLiteral("build"), QStringLiteral("QZVAdmin"), QStringLiteral("bench"));
    auto db = ws->CreateDatabase(path);
    SuppliedDatabase::Build(db, ws, 146);
    ws->BeginTrans();
    DemoData::InsertContracts(rows, QDate::currentDate());
    ws->CommitTrans();
    db->Close();
    ws->Close();
}

// The database of `rows` contracts in the folder, its workgroup file, and the program's account on
// it; returns the database file.
inline QString PrepareDepositDatabase(const QTemporaryDir& dir, int rows) {
    const QString path = QDir(dir.path()).filePath(QStringLiteral("merwast.mdb"));
    const QString mdw = QDir(dir.path()).filePath(QStringLiteral("merwast.mdw"));
    dao::DBEngine::CreateWorkgroupFile(mdw, QStringLiteral("QZVAdmin"), QStringLiteral("bench"));
    dao::DBEngine::SetSystemDB(mdw);
    std::printf("building %d contracts ...\n", rows);
    BuildDepositDatabase(path, rows);
    MainModule::strDBPath = path;
    MainModule::strDBUser = QStringLiteral("QZVAdmin");
    MainModule::strDBPassword = QStringLiteral("bench");
    return path;
}

// The same joins and columns as the stored list query.
inline const char* RawDepositListSql =
    "SELECT MERWASTY.*, KLIENCI.nazwa AS klient, KLIENCI.NIP, KLIENCI.adres_ulica, KLIENCI.adres_kod,"
    " KLIENCI.adres_miasto, KLIENCI.telefon1, KLIENCI.telefon2, KLIENCI.numer AS numerK,"
    " SAMOCHODY_MODELE.nazwa AS samochod_marka,"
    " coalesce(KLIENCI.NIP, '') || ' / ' || coalesce(KLIENCI.nazwa, '') AS nip_nazwa, S.ilosc_suma"
    " FROM MERWASTY INNER JOIN KLIENCI ON KLIENCI.klient_id = MERWASTY.klient_id"
    " LEFT JOIN SAMOCHODY_MODELE ON SAMOCHODY_MODELE.samochod_model_id = MERWASTY.samochod_model_id"
    " LEFT JOIN (SELECT merwast_id, sum(ilosc) AS ilosc_suma FROM POZYCJE GROUP BY merwast_id) AS S"
    " ON S.merwast_id = MERWASTY.merwast_id WHERE MERWASTY.odbior_data IS NULL";

// The two sums of the list query (price and quantity), as a program would read them.
inline double RawSums(sqlite3* db, const QString& sql) {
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

} // namespace bench
