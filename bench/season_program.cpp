// The installation the season run works on, and the program started on it.
#include "bench/BenchSupport.h"
#include "bench/SeasonBench.h"

#include "deposits/frmLista.h"
#include "frame/XMDIForm.h"
#include "frame/frmMain.h"
#include "frame/basCommonSql.h"
#include "frame/modActions.h"
#include "frame/modUprawnienia.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/SqliteWorkspace.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

namespace season {

// Flags are read in pairs, each followed by its value; an unknown flag skips its value and a
// trailing flag without one is ignored. Rows and runs are at least 1, so a non-number gives 1;
// runs stays 0 when absent, which the caller turns into its default.
Arguments ReadArguments(int argc, char** argv, int defaultRows) {
    Arguments read{defaultRows, {}, {}, {}, 0};
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (std::strcmp(argv[i], "--rows") == 0)
            read.Rows = std::max(1, value.toInt());
        else if (std::strcmp(argv[i], "--mkdb") == 0)
            read.Mkdb = value;
        else if (std::strcmp(argv[i], "--dir") == 0)
            read.Dir = value;
        else if (std::strcmp(argv[i], "--only") == 0)
            read.Only = value;
        else if (std::strcmp(argv[i], "--runs") == 0)
            read.Runs = std::max(1, value.toInt());
    }
    return read;
}

QString MakeInstallation(const QString& mkdb, const QString& dir, int rows, const QStringList& more) {
    // The extra arguments are echoed after the row count for the log.
    std::printf("velmora-mkdb --rows %d %s...\n", rows, qPrintable(more.join(u' ') + u' '));
    std::fflush(stdout);
    QProcess p;
    p.start(mkdb, QStringList{dir, QStringLiteral("--rows"), QString::number(rows), QStringLiteral("--admin-password"),
                              Password} + more);
    // Waits with no time limit; a failure to run or a nonzero exit prints the tool's error output
    // and ends the bench.
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "velmora-mkdb failed: %s\n", p.readAllStandardError().constData());
        std::exit(1);
    }
    // Returns the path of the database the tool made in the directory.
    return QDir(dir).filePath(QStringLiteral("merwast.mdb"));
}

// Adds a week of bookings on two stations for the calendar part, with working hours from 8 to 17
// and 30-minute visits.
void AddBusyWeek(const QString& dir) {
    dao::SqliteWorkspace ws(QStringLiteral("season"), QStringLiteral("QZVAdmin"));
    dao::DatabasePtr db = ws.OpenDatabase(QDir(dir).filePath(QStringLiteral("merwast.mdb")));
    const auto sql = [&](const QString& text) { db->Execute(text, dao::dbFailOnError); };
    sql(QStringLiteral("UPDATE FIRMA SET godz_od = #08:00:00#, godz_do = #17:00:00#, wizyta_dlugosc = 30"));
    // A second station, so the week spans more than one.
    sql(QStringLiteral("INSERT INTO STANOWISKA (stanowisko_nazwa) VALUES ('Stanowisko 2')"));
    const QDate today = QDate::currentDate();
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    int contract = 0;
    ws.BeginTrans();
    // Slots run every 30 minutes from 08:00 to 16:30; every fourth one (09:30, 11:30, 13:30,
    // 15:30) is skipped to leave free gaps, so each day gets 14 visits and the two stations' week
    // 196, on contract ids 1 to 196.
    for (int station = 1; station <= 2; ++station)
        for (int day = 0; day < 7; ++day)
            for (int slot = 0; slot < 18; ++slot) {
                if (slot % 4 == 3)
                    continue;
                const QTime at = QTime(8, 0).addSecs(slot * 30 * 60);
                // The appointment of a contract and its client, as the booking dialog writes it.
                sql(QStringLiteral("INSERT INTO TERMINY (data, godzina, stanowisko_id, dlugosc, uwagi, klient_id, "
                                   "merwast_o_id, obsluzony) SELECT %1, #%2#, %3, 30, 'Wymiana opon', klient_id, "
                                   "merwast_id, '0' FROM MERWASTY WHERE merwast_id = %4")
                        .arg(basCommon::SqlDate(QVariant(monday.addDays(day).startOfDay())),
                             at.toString(QStringLiteral("HH:mm:ss")))
                        .arg(station)
                        .arg(++contract));
            }
    // All inserts commit as one transaction; a contract id with no MERWASTY row makes its INSERT
    // ... SELECT add nothing.
    ws.CommitTrans();
    db->Close();
}

// The environment variables point the program at this installation and are set before the engine
// is connected and the main window loads.
Program::Program(const QString& dir) : dir_(dir), seam_(bench::InstallBenchSeam()) {
    qputenv("VELMORA_PROGRAM_DIR", dir.toLocal8Bit());
    qputenv("VELMORA_CONF", QDir(dir).filePath(QStringLiteral("velmora.conf")).toLocal8Bit());
    qputenv("VELMORA_REGISTRY", QDir(dir).filePath(QStringLiteral("registry.ini")).toLocal8Bit());
    XMDIForm::ConnectNavigatorToEngine();
    window_ = std::make_unique<XMDIForm>();
    window_->Arguments = {QStringLiteral("velmora")};
    if (!window_->MDIForm_Load()) {
        std::fprintf(stderr, "the program did not start\n");
        std::exit(1);
    }
    window_->resize(1280, 1024);
    window_->show();
    QElapsedTimer clock;
    clock.start();
    // Pumps events in 50 ms slices until the navigator reports being logged on, the window ends,
    // or 30 seconds pass; the start page is looked up only after that.
    while (!window_->XNavi->IsLoggedOn() && !window_->Ended() && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QWidget* page = modActions::frmMainRef().Get();
    auto* password = page ? page->findChild<QLineEdit*>(QStringLiteral("txtHaslo")) : nullptr;
    auto* logOn = page ? page->findChild<QPushButton*>(QStringLiteral("cmdZaloguj")) : nullptr;
    // Without the password field and the button there is no way to log on, so the bench ends.
    if (!password || !logOn) {
        std::fprintf(stderr, "no start page to log on at\n");
        std::exit(1);
    }
    password->setText(Password);
    logOn->click();
    QCoreApplication::processEvents();
    // The right is checked after the click to confirm that the logon took effect.
    if (!modUprawnienia::HasRight(modUprawnienia::RightObsluga)) {
        std::fprintf(stderr, "the administrator could not log on\n");
        std::exit(1);
    }

    const QString file = QDir(dir).filePath(QStringLiteral("merwast.mdb"));
    // A read-only connection for the plain sides, with a comparison registered under the name
    // JETTEXT so queries using that collation can run.
    sqlite3_open_v2(QFile::encodeName(file).constData(), &raw_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_create_collation(raw_, "JETTEXT", SQLITE_UTF8, nullptr, &bench::NoCase);
}

Program::~Program() {
    // The raw connection is closed before the window is destroyed.
    sqlite3_close(raw_);
    window_.reset();
}

void Program::Close(QWidget* form) {
    window_->XNavi->CloseChildForm(form);
    // Delivers pending deferred deletions at once, so the closed form is freed before the next
    // step measures or reopens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

frmLista& OpenDepositList() {
    // Opens the list by its action and ends the bench when no form appears; the repaint draws the
    // first screen before the caller goes on.
    modActions::DoAction(QStringLiteral("lista"));
    frmLista* list = modActions::frmListaRef().Get();
    if (!list) {
        std::fprintf(stderr, "the deposit list did not open\n");
        std::exit(1);
    }
    list->repaint();
    return *list;
}

// Reads one field of /proc/self/status, given in kB, as MB: "VmRSS: 81920 kB" gives 80.0. An
// unreadable file or an absent field gives 0.
double ResidentMb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

} // namespace season
