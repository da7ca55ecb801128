// Times the database layer against raw SQLite on one file: opening the deposit-list query and reading
// its first 50 rows, a LIKE criterion on the client name, and a 4-row deposit save in one transaction;
// then, on a database made by velmora-mkdb, the stored deposit list V_MERWASTY_LISTA: its first 50
// rows, MoveLast + RecordCount, and the resident memory the open recordset takes.
//
//   dao_bench [--rows N] [--mkdb PATH-TO-velmora-mkdb | --database FILE] [--only list|like|save|stored]
//   (N defaults to 100000; --only runs one part, for profiling)
#include "bench/BenchSupport.h"
#include "frame/basCommonDb.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/SqliteWorkspace.h"
#include "platform/dao/StoredQueries.h"
#include "platform/dao/jet/JetSql.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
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

using Clock = std::chrono::steady_clock;
using bench::TimedInTurn;
using bench::TimesInTurn;
using bench::JetCollation;
using bench::MedianMs;
using bench::RawRead;

// Runs one or more semicolon-separated statements through sqlite3_exec, reading no result rows,
// and ends the whole process with status 1 on the first failure, after printing SQLite's message.
// No benchmark therefore goes on to time a half-built or half-saved database.
void Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", message ? message : "?");
        std::exit(1);
    }
}

sqlite3* OpenRaw(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_create_collation(db, "JETTEXT", SQLITE_UTF8, nullptr, &JetCollation);
    Exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON");
    return db;
}

// The resident memory of this process in bytes.
qint64 Resident() {
    // The second field of statm is the resident set in pages, turned into bytes at 4096 per page;
    // for example, 300 pages gives 1,228,800 bytes. The result is 0 when the file cannot be read
    // or has fewer than two fields.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : 0;
}

// Fills a fresh file in one transaction with 20 models, max(1, rows*3/10) clients, rows contracts
// and rows*4 items. Clients whose number is divisible by 7 are named 'Kowalski n' and the rest
// 'Nowak n'. For example, rows = 100000 gives 30000 clients. Contract i gets client 1 + i % 30000
// and model 1 + i % 20. Only contracts with i % 3 == 0 get a pickup date, so the list's
// "odbior_data IS NULL" filter keeps about two thirds of them.
void Build(const QString& path, int rows) {
    sqlite3* db = OpenRaw(path);
    const QString sql = QString::fromUtf8(
         "CREATE TABLE KLIENCI (klient_id INTEGER PRIMARY KEY AUTOINCREMENT, nazwa TEXT(100) COLLATE JETTEXT, NIP TEXT(20) COLLATE JETTEXT,"
         " adres_ulica TEXT(50) COLLATE JETTEXT, adres_kod TEXT(6) COLLATE JETTEXT, adres_miasto TEXT(50) COLLATE JETTEXT,"
         " telefon1 TEXT(20) COLLATE JETTEXT, telefon2 TEXT(20) COLLATE JETTEXT, numer TEXT(20) COLLATE JETTEXT);"
         "CREATE TABLE SAMOCHODY_MODELE (samochod_model_id INTEGER PRIMARY KEY AUTOINCREMENT, nazwa TEXT(50) COLLATE JETTEXT);"
         "CREATE TABLE MERWASTY (merwast_id INTEGER PRIMARY KEY AUTOINCREMENT, klient_id LONG, samochod_model_id LONG,"
         " numer TEXT(20) COLLATE JETTEXT, przyjecie_data DATETIME, odbior_data DATETIME, uwagi LONGTEXT COLLATE JETTEXT,"
         " cena CURRENCY);"
         "CREATE INDEX merwasty_klient ON MERWASTY (klient_id);"
         "CREATE TABLE POZYCJE (pozycja_id INTEGER PRIMARY KEY AUTOINCREMENT, merwast_id LONG, opis TEXT(100) COLLATE JETTEXT,"
         " ilosc SHORT);"
         "CREATE INDEX pozycje_merwast ON POZYCJE (merwast_id);"
         "BEGIN;"
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
         " INSERT INTO SAMOCHODY_MODELE (nazwa) SELECT 'Model ' || i FROM n;"
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :clients) "
         " INSERT INTO KLIENCI (nazwa, NIP, adres_ulica, adres_kod, adres_miasto, telefon1, numer)"
         " SELECT CASE i % 7 WHEN 0 THEN 'Kowalski ' ELSE 'Nowak ' END || i, '526-00-' || i, 'ul. Długa ' || i, '00-950',"
         " 'Warszawa', '600' || i, 'K/' || i FROM n;"
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :rows) "
         " INSERT INTO MERWASTY (klient_id, samochod_model_id, numer, przyjecie_data, odbior_data, cena)"
         " SELECT 1 + i % :clients, 1 + i % 20, 'U/' || i, '2025-10-01 10:00:00',"
         " CASE WHEN i % 3 = 0 THEN '2026-04-01 10:00:00' END, 120.5 FROM n;"
         "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < :items) "
         " INSERT INTO POZYCJE (merwast_id, opis, ilosc) SELECT 1 + i / 4, 'Opona zimowa 205/55 R16', 1 FROM n;"
         "COMMIT;");
    // The counts are pasted into the text rather than bound, because sqlite3_exec takes no
    // parameters; replace() covers both uses of ":clients". For example, rows = 10 gives 3 clients
    // and ":items" = 39. Items then run i = 0..39, and merwast_id = 1 + i/4 gives each contract
    // 1..10 exactly four items.
    Exec(db, QString(sql)
                 .replace(QStringLiteral(":clients"), QString::number(std::max(1, rows * 3 / 10)))
                 .replace(QStringLiteral(":rows"), QString::number(rows))
                 .replace(QStringLiteral(":items"), QString::number(rows * 4 - 1))
                 .toUtf8()
                 .constData());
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

// This is the raw counterpart of JetListSql. Jet's & becomes || with coalesce, so a NULL NIP or
// name gives an empty part instead of a NULL nip_nazwa. The stored sum query is inlined as a
// grouped subquery, and the parenthesised joins are flattened.
const char* RawListSql =
    "SELECT MERWASTY.*, KLIENCI.nazwa AS klient, KLIENCI.NIP, KLIENCI.adres_ulica, KLIENCI.adres_kod, KLIENCI.adres_miasto,"
    " KLIENCI.telefon1, KLIENCI.telefon2, KLIENCI.numer AS numerK, SAMOCHODY_MODELE.nazwa AS samochod_marka,"
    " coalesce(KLIENCI.NIP, '') || ' / ' || coalesce(KLIENCI.nazwa, '') AS nip_nazwa, S.ilosc_suma"
    " FROM MERWASTY INNER JOIN KLIENCI ON KLIENCI.klient_id = MERWASTY.klient_id"
    " LEFT JOIN SAMOCHODY_MODELE ON SAMOCHODY_MODELE.samochod_model_id = MERWASTY.samochod_model_id"
    " LEFT JOIN (SELECT merwast_id, sum(ilosc) AS ilosc_suma FROM POZYCJE GROUP BY merwast_id) AS S"
    " ON S.merwast_id = MERWASTY.merwast_id";

// Reads every field's Value in up to limit rows, so that fetching and converting values is timed,
// not just the cursor moves. It returns the number of rows read, which is fewer than limit when
// the result ends first. The recordset is closed on each call, so repeated runs do not keep
// cursors open.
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

// First is the layer's time and Second the raw time, as TimedInTurn measured them. The target is
// only printed; nothing checks it.
void Report(const char* what, const TimesInTurn& t, double target) {
    std::printf("%-42s layer %8.3f ms   raw %8.3f ms   ratio %5.2f (target %.1f)\n", what, t.First, t.Second, t.Ratio, target);
}

// The stored deposit list over a database made by velmora-mkdb. The raw side runs the same stored
// query (a view in the file) with the layer's functions and collation registered the same way.
void StoredList(const QString& file, int runs) {
    dao::SqliteWorkspace ws(QStringLiteral("BenchList"), QStringLiteral("QZVAdmin"));
    dao::DatabasePtr db = ws.OpenDatabase(file);
    sqlite3* raw = nullptr;
    // This open omits SQLITE_OPEN_CREATE, so a wrong path fails instead of making an empty file.
    sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Without the layer's functions registered, preparing the view would fail on the Jet functions
    // it calls.
    dao::jet::RegisterFunctions(raw);
    const QString list = QStringLiteral("V_MERWASTY_LISTA");

    // The layer opens the stored query by its name alone, while the raw side selects from the view
    // of that name; both read 50 rows.
    Report("V_MERWASTY_LISTA, first 50 rows",
           TimedInTurn(runs, [&] { LayerRead(*db, list, 50); },
                       [&] { RawRead(raw, QStringLiteral("SELECT * FROM V_MERWASTY_LISTA"), 50); }),
           1.5);
    // The counts are kept outside the lambdas so they can be compared after timing; the values
    // compared are those of the last run.
    int layerCount = 0;
    int rawCount = 0;
    // The opening is timed with the count: the run that opens the recordset reads its keys.
    // The plain way to the same count: SQLite counts the query's rows itself.
    const TimesInTurn last = TimedInTurn(
        runs,
        [&] {
            auto rs = db->OpenRecordset(list, dao::dbOpenDynaset);
            rs->MoveLast();
            // RecordCount is read after MoveLast, as the memory part below also does, so the count
            // covers the whole list.
            layerCount = rs->RecordCount();
        },
        [&] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(raw, "SELECT count(*) FROM V_MERWASTY_LISTA", -1, &st, nullptr);
            // If the step yields no row, rawCount keeps its earlier value, and the mismatch shows
            // in the line printed below.
            if (sqlite3_step(st) == SQLITE_ROW)
                rawCount = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
        });
    Report("V_MERWASTY_LISTA, open, MoveLast + count", last, 1.5);
    // A count mismatch is only reported; the benchmark goes on and still exits with 0.
    if (layerCount != rawCount)
        std::printf("  counts differ: layer %d, raw %d\n", layerCount, rawCount);

    // One recordset is driven the way a window uses it: it reads the first 50 rows, moves to the
    // last row, counts, and reads the last row's fields. Resident memory is taken while it is
    // still open inside this block, before its destructor runs.
    const qint64 before = Resident();
    {
        auto rs = db->OpenRecordset(list, dao::dbOpenDynaset);
        for (int r = 0; r < 50 && !rs->EOF_(); ++r, rs->MoveNext())
            for (int c = 0; c < rs->FieldCount(); ++c)
                rs->Fields(c).Value();
        rs->MoveLast();
        const int count = rs->RecordCount();
        for (int c = 0; c < rs->FieldCount(); ++c)
            rs->Fields(c).Value();
        std::printf("%-34s %8.1f MB for %d rows (target under 20 MB for 100000)\n", "open recordset, resident memory",
                    double(Resident() - before) / (1024.0 * 1024.0), count);
    }
    // The raw connection is closed before the layer's database.
    sqlite3_close(raw);
    db->Close();
}

// A database made by velmora-mkdb with rows contracts, in dir.
QString MakeDatabase(const QString& mkdb, const QString& dir, int rows) {
    // waitForFinished(-1) waits with no timeout. A crash or a nonzero exit ends the benchmark,
    // printing the tool's stderr.
    QProcess p;
    p.start(mkdb, {dir, QStringLiteral("--rows"), QString::number(rows)});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "velmora-mkdb failed: %s\n", p.readAllStandardError().constData());
        std::exit(1);
    }
    // This is the path where the file is expected inside dir; it is not checked for existence
    // here.
    return QDir(dir).filePath(QStringLiteral("merwast.mdb"));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    int rows = 100000;
    QString mkdb;
    QString database;
    QString only;
    const QStringList args = app.arguments();
    // Arguments are read in pairs, since i steps by 2. Each flag must be followed by its value, an
    // unknown flag also skips the word after it, and a trailing flag with no value is ignored.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        // A non-numeric value gives toInt 0, so rows becomes at least 10.
        if (args[i] == QLatin1String("--rows"))
            rows = std::max(10, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--mkdb"))
            mkdb = args[i + 1];
        else if (args[i] == QLatin1String("--database"))
            database = args[i + 1];
        else if (args[i] == QLatin1String("--only"))
            only = args[i + 1];
    }
    // With no --only every part runs. Building the file and creating the stored queries happen
    // whichever part is chosen.
    const auto part = [&](const char* name) { return only.isEmpty() || only == QLatin1String(name); };
    // The temporary folder, with the built file and any velmora-mkdb output, is removed when main
    // returns.
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("merwast.mdb"));
    std::printf("building %d contracts, %d items ...\n", rows, rows * 4);
    Build(path, rows);

    dao::SqliteWorkspace ws(QStringLiteral("Bench"), QStringLiteral("QZVAdmin"));
    dao::DatabasePtr db = ws.OpenDatabase(path);
    // The sum query is stored before V_MERWASTY_LISTA, whose text joins it by name.
    dao::StoredQueries::Create(*db, QStringLiteral("V_MERWASTY_SUMY_ILOSCI"),
                               QStringLiteral("SELECT POZYCJE.merwast_id, Sum(POZYCJE.ilosc) AS ilosc_suma From POZYCJE GROUP BY POZYCJE.merwast_id"));
    dao::StoredQueries::Create(*db, QStringLiteral("V_MERWASTY_LISTA"), QString::fromLatin1(JetListSql));
    sqlite3* raw = OpenRaw(path);

    const QString list = QStringLiteral("SELECT * FROM V_MERWASTY_LISTA WHERE odbior_data IS NULL");
    // The layer's query uses Jet's * wildcard and the raw one uses %. SQLite's LIKE ignores ASCII
    // case by default, so 'kowalski 7%' matches clients 7, 70 and 77, but not 14.
    const QString like = QStringLiteral("SELECT * FROM V_MERWASTY_LISTA WHERE klient LIKE 'kowalski 7*'");
    // The raw list is wrapped as a subquery so the filter can name its columns as the view exposes
    // them.
    const QString rawList = QStringLiteral("SELECT * FROM (%1) WHERE odbior_data IS NULL").arg(QLatin1String(RawListSql));
    const QString rawLike = QStringLiteral("SELECT * FROM (%1) WHERE klient LIKE 'kowalski 7%'").arg(QLatin1String(RawListSql));
    // Each side timed run by run in turn with the other, so that neither profits from a cache the
    // other warmed and a change in the machine's load falls on both alike.
    const int runs = 15;
    if (part("list")) {
        Report("open list, first 50 rows",
               TimedInTurn(runs, [&] { LayerRead(*db, list, 50); }, [&] { RawRead(raw, rawList, 50); }), 1.5);
    }
    if (part("like")) {
        // The whole filtered result, read from the first row to the last.
        Report("LIKE on the client name",
               TimedInTurn(runs, [&] { LayerRead(*db, like, 1000000); }, [&] { RawRead(raw, rawLike, 1000000); }), 1.5);
    }

    // n is shared by both save lambdas, so every save, layer or raw, writes distinct numbers such
    // as 'N/5' and 'B/5'.
    int n = 0;
    auto layerSaveOnce = [&] {
        ++n;
        ws.BeginTrans();
        db->Execute(QStringLiteral("INSERT INTO KLIENCI (nazwa, numer) VALUES ('Nowy %1', 'N/%1')").arg(n), dao::dbFailOnError);
        // The new client's key becomes the contract's klient_id. Four rows are written in all: one
        // client, one contract and two items.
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
        // BEGIN IMMEDIATE takes the write lock at the start of the transaction.
        // sqlite3_last_insert_rowid then gives the INTEGER PRIMARY KEY just assigned.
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
    if (part("save")) {
        // The saves add rows to the file. They run after the list and LIKE parts, so those parts
        // read the file as Build made it.
        Report("4-row deposit save", TimedInTurn(100, layerSaveOnce, rawSaveOnce), 2.0);
    }
    // Both connections are closed here, because the stored part below works on another file.
    sqlite3_close(raw);
    db->Close();

    // A velmora-mkdb database is made only when no --database was given, --mkdb was, and the
    // stored part is selected.
    if (database.isEmpty() && !mkdb.isEmpty() && part("stored")) {
        std::printf("velmora-mkdb --rows %d ...\n", rows);
        database = MakeDatabase(mkdb, QDir(dir.path()).filePath(QStringLiteral("mkdb")), rows);
    }
    if (!database.isEmpty() && part("stored"))
        StoredList(database, rows >= 10000 ? 5 : 3);
    return 0;
}
