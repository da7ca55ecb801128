// Times the database layer against raw SQLite on one file: opening the deposit-list query and reading
// its first 50 rows, a LIKE criterion on the client name, and a 4-row deposit save in one transaction.
#include "bench/BenchSupport.h"
#include "frame/basCommonDb.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/SqliteWorkspace.h"
#include "platform/dao/StoredQueries.h"

#include <QDir>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

void Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", message ? message : "?");
        std::exit(1);
    }
}

sqlite3* OpenRaw(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_create_collation(db, "JETTEXT", SQLITE_UTF8, nullptr, &bench::NoCase);
    Exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON");
    return db;
}

void Build(const QString& path) {
    sqlite3* db = OpenRaw(path);
    Exec(db,
         "CREATE TABLE KLIENCI (klient_id INTEGER PRIMARY KEY AUTOINCREMENT, nazwa TEXT(100) COLLATE JETTEXT, NIP TEXT(20) COLLATE JETTEXT,"
         " adres_ulica TEXT(50) COLLATE JETTEXT, adres_kod TEXT(6) COLLATE JETTEXT, adres_miasto TEXT(50) COLLATE JETTEXT,"
         " telefon1 TEXT(20) COLLATE JETTEXT, telefon2 TEXT(20) COLLATE JETTEXT, numer TEXT(20) COLLATE JETTEXT);"
         "CREATE TABLE SAMOCHODY_MODELE (samochod_model_id INTEGER PRIMARY KEY AUTOINCREMENT, nazwa TEXT(50) COLLATE JETTEXT);"
         "CREATE TABLE MERWASTY (merwast_id INTEGER PRIMARY KEY AUTOINCREMENT, klient_id LONG, samochod_model_id LONG,"
         " numer TEXT(20) COLLATE JETTEXT, przyjecie_data DATETIME, odbior_data DATETIME, uwagi MEMO COLLATE JETTEXT,"
         " cena CURRENCY);"
         "CREATE INDEX merwasty_klient ON MERWASTY (klient_id);"
         "CREATE TABLE POZYCJE (pozycja_id INTEGER PRIMARY KEY AUTOINCREMENT, merwast_id LONG, opis TEXT(100) COLLATE JETTEXT,"
         " ilosc SHORT);"
         "CREATE INDEX pozycje_merwast ON POZYCJE (merwast_id);"
         "BEGIN;"
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
         " INSERT INTO SAMOCHODY_MODELE (nazwa) SELECT 'Model ' || i FROM n;"
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
         " INSERT INTO KLIENCI (nazwa, NIP, adres_ulica, adres_kod, adres_miasto, telefon1, numer)"
         " SELECT CASE i % 7 WHEN 0 THEN 'Kowalski ' ELSE 'Nowak ' END || i, '526-00-' || i, 'ul. Długa ' || i, '00-950',"
         " 'Warszawa', '600' || i, 'K/' || i FROM n;"
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
         " INSERT INTO MERWASTY (klient_id, samochod_model_id, numer, przyjecie_data, odbior_data, cena)"
         " SELECT 1 + i % 30000, 1 + i % 20, 'U/' || i, '2025-10-01 10:00:00',"
         " CASE WHEN i % 3 = 0 THEN '2026-04-01 10:00:00' END, 120.5 FROM n;"
         "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 399999) "
         " INSERT INTO POZYCJE (merwast_id, opis, ilosc) SELECT 1 + i / 4, 'Opona zimowa 205/55 R16', 1 FROM n;"
         "COMMIT;");
    sqlite3_close(db);
}

// The deposit-list query in the SQL both sides accept.
// The deposit list as the program stores it (Jet text) and the same list written for raw SQLite.
const char* JetListSql =
    "SELECT MERWASTY.*, KLIENCI.nazwa AS klient, KLIENCI.NIP, KLIENCI.adres_ulica, KLIENCI.adres_kod, KLIENCI.adres_miasto,"
    " KLIENCI.telefon1, KLIENCI.telefon2, KLIENCI.numer AS numerK, SAMOCHODY_MODELE.nazwa AS samochod_marka,"
    " KLIENCI.NIP & ' / ' & KLIENCI.nazwa AS nip_nazwa, S.ilosc_suma"
    " FROM ((MERWASTY INNER JOIN KLIENCI ON KLIENCI.klient_id = MERWASTY.klient_id)"
    " LEFT JOIN SAMOCHODY_MODELE ON SAMOCHODY_MODELE.samochod_model_id = MERWASTY.samochod_model_id)"
    " LEFT JOIN V_MERWASTY_SUMY_ILOSCI AS S ON S.merwast_id = MERWASTY.merwast_id";

const char* RawListSql =
    "SELECT MERWASTY.*, KLIENCI.nazwa AS klient, KLIENCI.NIP, KLIENCI.adres_ulica, KLIENCI.adres_kod, KLIENCI.adres_miasto,"
    " KLIENCI.telefon1, KLIENCI.telefon2, KLIENCI.numer AS numerK, SAMOCHODY_MODELE.nazwa AS samochod_marka,"
    " coalesce(KLIENCI.NIP, '') || ' / ' || coalesce(KLIENCI.nazwa, '') AS nip_nazwa, S.ilosc_suma"
    " FROM MERWASTY INNER JOIN KLIENCI ON KLIENCI.klient_id = MERWASTY.klient_id"
    " LEFT JOIN SAMOCHODY_MODELE ON SAMOCHODY_MODELE.samochod_model_id = MERWASTY.samochod_model_id"
    " LEFT JOIN (SELECT merwast_id, sum(ilosc) AS ilosc_suma FROM POZYCJE GROUP BY merwast_id) AS S"
    " ON S.merwast_id = MERWASTY.merwast_id";

int LayerRead(dao::Database& db, const QString& sql, int limit) {
    auto rs = db.OpenRecordset(sql, dao::dbOpenDynaset);
    int rows = 0;
    for (; rows < limit && !rs->EOF_(); ++rows) {
        for (int c = 0; c < rs->FieldCount(); ++c)
            rs->Fields(c).Value();
        rs->MoveNext();
    }
    rs->Close();
    return rows;
}

void Report(const char* what, double layer, double raw, double target) {
    std::printf("%-34s layer %8.3f ms   raw %8.3f ms   ratio %5.2f (target %.1f)\n", what, layer, raw, layer / raw, target);
}

} // namespace

int main() {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("merwast.mdb"));
    std::printf("building 100000 contracts, 400000 items ...\n");
    Build(path);

    dao::SqliteWorkspace ws(QStringLiteral("Bench"), QStringLiteral("QZVAdmin"));
    dao::DatabasePtr db = ws.OpenDatabase(path);
    dao::StoredQueries::Create(*db, QStringLiteral("V_MERWASTY_SUMY_ILOSCI"),
                               QStringLiteral("SELECT POZYCJE.merwast_id, Sum(POZYCJE.ilosc) AS ilosc_suma From POZYCJE GROUP BY POZYCJE.merwast_id"));
    dao::StoredQueries::Create(*db, QStringLiteral("V_MERWASTY_LISTA"), QString::fromLatin1(JetListSql));
    sqlite3* raw = OpenRaw(path);

    const QString list = QStringLiteral("SELECT * FROM V_MERWASTY_LISTA WHERE odbior_data IS NULL");
    const QString like = QStringLiteral("SELECT * FROM V_MERWASTY_LISTA WHERE klient LIKE 'kowalski 7*'");
    const QString rawList = QStringLiteral("SELECT * FROM (%1) WHERE odbior_data IS NULL").arg(QLatin1String(RawListSql));
    const QString rawLike = QStringLiteral("SELECT * FROM (%1) WHERE klient LIKE 'kowalski 7%'").arg(QLatin1String(RawListSql));
    const int runs = 15;
    Report("open list, first 50 rows", bench::MedianMs(runs, [&] { LayerRead(*db, list, 50); }),
           bench::MedianMs(runs, [&] { bench::RawRead(raw, rawList, 50); }), 1.5);
    Report("LIKE on the client name", bench::MedianMs(runs, [&] { LayerRead(*db, like, 1000000); }),
           bench::MedianMs(runs, [&] { bench::RawRead(raw, rawLike, 1000000); }), 1.5);

    int n = 0;
    auto layerSaveOnce = [&] {
        ++n;
        ws.BeginTrans();
        db->Execute(QStringLiteral("INSERT INTO KLIENCI (nazwa, numer) VALUES ('Nowy %1', 'N/%1')").arg(n), dao::dbFailOnError);
        const int klient = basCommon::GetLastIdentity(*db);
        db->Execute(QStringLiteral("INSERT INTO MERWASTY (klient_id, numer, przyjecie_data) VALUES (%1, 'B/%2', '2026-12-14 10:00:00')")
                        .arg(klient)
                        .arg(n),
                    dao::dbFailOnError);
        const int merwast = basCommon::GetLastIdentity(*db);
        for (int i = 0; i < 2; ++i)
            db->Execute(QStringLiteral("INSERT INTO POZYCJE (merwast_id, opis, ilosc) VALUES (%1, 'Opona', 2)").arg(merwast),
                        dao::dbFailOnError);
        ws.CommitTrans();
    };
    auto rawSaveOnce = [&] {
        ++n;
        Exec(raw, "BEGIN IMMEDIATE");
        Exec(raw, QStringLiteral("INSERT INTO KLIENCI (nazwa, numer) VALUES ('Nowy %1', 'N/%1')").arg(n).toUtf8().constData());
        const qint64 klient = sqlite3_last_insert_rowid(raw);
        Exec(raw, QStringLiteral("INSERT INTO MERWASTY (klient_id, numer, przyjecie_data) VALUES (%1, 'B/%2', '2026-12-14 10:00:00')")
                      .arg(klient)
                      .arg(n)
                      .toUtf8()
                      .constData());
        const qint64 merwast = sqlite3_last_insert_rowid(raw);
        for (int i = 0; i < 2; ++i)
            Exec(raw, QStringLiteral("INSERT INTO POZYCJE (merwast_id, opis, ilosc) VALUES (%1, 'Opona', 2)").arg(merwast).toUtf8().constData());
        Exec(raw, "COMMIT");
    };
    // Alternating runs, so neither side profits from a cache the other warmed.
    std::vector<double> layerTimes, rawTimes;
    for (int i = 0; i < 100; ++i) {
        layerTimes.push_back(bench::MedianMs(1, layerSaveOnce));
        rawTimes.push_back(bench::MedianMs(1, rawSaveOnce));
    }
    std::sort(layerTimes.begin(), layerTimes.end());
    std::sort(rawTimes.begin(), rawTimes.end());
    const double layerSave = layerTimes[layerTimes.size() / 2];
    const double rawSave = rawTimes[rawTimes.size() / 2];
    Report("4-row deposit save", layerSave, rawSave, 2.0);
    sqlite3_close(raw);
    db->Close();
    return 0;
}
