// Saving a deposit of four items for a new client by the intake wizard's "&Zapisz" (the contract
// page's check, then the save), against raw
// sqlite3 writing the same rows (the number checked under the write lock, client, contract, four
// items) in one transaction on the same file, with the layer's journal and synchronous settings.
#include "bench/BenchSupport.h"
#include "bench/SeasonBench.h"

#include "deposits/dlgKreator.h"
#include "grid/CJanus.h"
#include "grid/CRow.h"
#include "platform/dao/jet/JetSql.h"
#include "platform/navigator/DBCombo.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace season {
namespace {

// One deposit item: its description and its number within the contract; the four entries differ
// only by number, and the plain save binds only the number.
struct Item {
    const char* Text;
    const char* Number;
};
const Item Items[] = {{"opona zimowa 205/55 R16", "1"}, {"opona zimowa 205/55 R16", "2"},
                      {"opona zimowa 205/55 R16", "3"}, {"opona zimowa 205/55 R16", "4"}};

// The wizard up to "&Zapisz": a new client, four items, the contract page filled.
dlgKreator& Filled(const QString& number) {
    // DepositSave drops this shared instance after every save, so each run fills the wizard again
    // from Form_Load.
    dlgKreator& w = dlgKreator::Instance();
    w.Form_Load();
    w.show();
    w.optKlient[1]->click();
    // The run's number makes the client unique: "S/0003" gives NIP "526-S/0003" and name "Klient
    // sezonu S/0003".
    w.txtNIP->setText(QStringLiteral("526-") + number);
    w.txtNazwa->setText(QStringLiteral("Klient sezonu ") + number);
    w.txtMiasto->setText(QStringLiteral("Łódź"));
    w.txtTelefon1->setText(QStringLiteral("601 234 567"));
    // Index 3 moves to the next page; it is clicked here to reach the items and again below to
    // reach the contract page, while index 4 is "&Zapisz".
    w.cmdNav[3]->click();
    CJanus& janus = *w.JanusPozycje();
    for (const Item& item : Items) {
        CRow row;
        // Each row carries the same fields as the plain insert: type 1, quantity 1, tread 7, the
        // remark and year 2024, with numbers passed as doubles.
        janus.UnboundAddField(row, 1, QStringLiteral("typ_przedmiotu_id"));
        janus.UnboundAddField(row, QString::fromUtf8(item.Text), QStringLiteral("przedmiot"));
        janus.UnboundAddField(row, 1.0, QStringLiteral("ilosc"));
        janus.UnboundAddField(row, QString::fromLatin1(item.Number), QStringLiteral("numer"));
        janus.UnboundAddField(row, 7.0, QStringLiteral("stan_bieznika"));
        janus.UnboundAddField(row, QStringLiteral("bez uszkodzeń"), QStringLiteral("uwagi"));
        janus.UnboundAddField(row, 2024.0, QStringLiteral("rok_produkcji"));
        janus.UnboundInsertRow(row, true);
    }
    janus.UnboundRefresh(int(janus.Rows.Count()));
    w.cmdNav[3]->click();
    w.txtNumer->setText(number);
    // The price uses a decimal comma; the plain save writes the same amount as 120.5.
    w.txtCena->setText(QStringLiteral("120,50"));
    w.txtPKlient->setText(QStringLiteral("Jan Nowak"));
    w.dbPPracownik->SetText(QStringLiteral("Administrator"));
    w.dbModel->SetBoundText(QStringLiteral("1"));
    return w;
}

void Exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The same rows written plainly: prepared statements with bound values in one transaction.
class PlainSave {
public:
    // Opens the existing file without SQLITE_OPEN_CREATE, and without SQLite's per-connection
    // mutex.
    explicit PlainSave(const QString& file) {
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_create_collation(db_, "JETTEXT", SQLITE_UTF8, nullptr, &bench::NoCase);
        // The file's triggers call the layer's functions.
        dao::jet::RegisterFunctions(db_);
        // Waits up to 2000 ms for a lock that the wizard's connection still holds, instead of
        // failing at once with SQLITE_BUSY.
        sqlite3_busy_timeout(db_, 2000);
        // The same journal and sync settings as the layer, so both sides pay for the same durable
        // commit.
        Exec(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON");
    }
    ~PlainSave() { sqlite3_close(db_); }

    bool Save(const QString& number) {
        // IMMEDIATE takes the write lock before the number check, so no other writer can add the
        // same number between the check and the insert.
        Exec(db_, "BEGIN IMMEDIATE");
        const QByteArray n = number.toUtf8();
        // The check passes only when the SELECT finds no row (SQLITE_DONE); an existing number
        // gives SQLITE_ROW, and ok && then skips every later step.
        bool ok = Step("SELECT merwast_id FROM MERWASTY WHERE numer = ?", {n}) == SQLITE_DONE;
        // Empty texts are stored as Null, as the layer stores them.
        ok = ok && Step("INSERT INTO KLIENCI (NIP, nazwa, numer, adres_miasto, telefon1, data, pracownik_id)"
                        " VALUES (?, ?, ?, ?, ?, ?, 1)",
                        {"526-" + n, "Klient sezonu " + n, "K" + n, "Łódź", "601 234 567",
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8()}) ==
                  SQLITE_DONE;
        // The new client's rowid becomes the contract's klient_id; if the insert failed, ok is
        // already false and the value goes unused.
        const QByteArray client = QByteArray::number(sqlite3_last_insert_rowid(db_));
        const QByteArray today = QDate::currentDate().toString(Qt::ISODate).toUtf8() + " 00:00:00";
        ok = ok && Step("INSERT INTO MERWASTY (klient_id, wystawienie_data, numer, cena, przyjecie_data,"
                        " przyjecie_klient, przyjecie_pracownik, samochod_model_id)"
                        " VALUES (?, ?, ?, 120.5, ?, 'Jan Nowak', 'Administrator', 1)",
                        {client, today, n, today}) == SQLITE_DONE;
        const QByteArray contract = QByteArray::number(sqlite3_last_insert_rowid(db_));
        for (const Item& item : Items)
            ok = ok && Step("INSERT INTO POZYCJE (merwast_id, typ_przedmiotu_id, ilosc, numer, stan_bieznika, uwagi,"
                            " rok_produkcji) VALUES (?, 1, 1, ?, 7, 'bez uszkodzeń', 2024)",
                            {contract, item.Number}) == SQLITE_DONE;
        // A failure at any step rolls everything back, so a client without its contract or items
        // is never left behind.
        Exec(db_, ok ? "COMMIT" : "ROLLBACK");
        return ok;
    }

private:
    // Prepares the statement, binds each value as text to parameters 1..n in order, steps once and
    // finalizes it; one step is enough for an insert and for an existence check that needs only
    // the first row.
    int Step(const char* sql, const std::vector<QByteArray>& values) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        for (size_t i = 0; i < values.size(); ++i)
            sqlite3_bind_text(st, int(i) + 1, values[i].constData(), int(values[i].size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            std::fprintf(stderr, "plain save: %s\n", sqlite3_errmsg(db_));
        sqlite3_finalize(st);
        return rc;
    }

    // Owned by this object and closed in the destructor.
    sqlite3* db_ = nullptr;
};

// Sorts its own copy and takes the upper middle: for the four times 1, 2, 3 and 9 it returns
// times[2], which is 3; at least one time is needed.
double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

void DepositSave(Program& program, int runs) {
    // Writes to merwast.mdb in the program's folder, through a second connection beside the
    // wizard's.
    PlainSave plain(QDir(program.Dir()).filePath(QStringLiteral("merwast.mdb")));
    std::vector<double> ours, plainTimes;
    int saved = 0, plainSaved = 0;
    // Alternating, so that neither side profits from a cache the other warmed.
    program.Seam().Messages.clear();
    for (int i = 0; i < runs * 4; ++i) {
        // The number is padded to four digits (run 7 gives "S/0007"); the plain side uses "P/", so
        // the two sides never meet in each other's number check.
        dlgKreator& w = Filled(QStringLiteral("S/%1").arg(i, 4, 10, QLatin1Char('0')));
        // Only the click is timed; filling the wizard stays outside the measurement.
        ours.push_back(bench::MedianMs(1, [&] { w.cmdNav[4]->click(); })); // "&Zapisz": the check, then the save
        // A save counts when the wizard holds a positive merwast id afterwards.
        saved += w.merwastID > 0 ? 1 : 0;
        // The wizard is dropped before the plain run, and the next pass builds it again.
        dlgKreator::DropInstance();
        plainTimes.push_back(
            bench::MedianMs(1, [&] { plainSaved += plain.Save(QStringLiteral("P/%1").arg(i, 4, 10, QLatin1Char('0'))); }));
    }
    std::printf("deposit save: %d of %d saved through the wizard, %d plainly\n", saved, runs * 4, plainSaved);
    if (saved < runs * 4)
        std::printf("  the wizard said: %s\n", qPrintable(program.Seam().Messages.join(QStringLiteral(" | "))));
    Report(QStringLiteral("deposit save: new client, four items"), Median(ours), Median(plainTimes), 2);
}

} // namespace season
