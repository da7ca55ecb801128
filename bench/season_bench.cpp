// The season benchmark: the day's heaviest operations in the program started on an installation
// made by velmora-mkdb --rows N (default 100,000), each against the plain way on the same file:
// the deposit list's first screen and a criterion on the client, the calendar's week, the .xlsx
// export of 10,000 rows, saving a deposit of four items, and the program's resident memory with
// the list open. Prints each figure
// with its ratio and target, then all of them as a table.
//
//   season_bench --mkdb PATH-TO-velmora-mkdb [--rows N] [--dir DIR] [--only PART] [--runs N]
//
// --dir keeps the installation in DIR (made there when DIR has no database yet) for another run;
// --only runs one part: memory, list, calendar, export, save; --runs times each operation N times (the
// median is shown), 5 by default (3 under 10,000 rows).

#include "bench/SeasonBench.h"

#include "frame/ProgramClock.h"
#include "grid/modJanus.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace season {
namespace {

std::vector<QString> Lines;

void Keep(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
    Lines.push_back(line);
}

const char* Met(bool met) { return met ? "met" : "NOT met"; }

} // namespace

void Report(const QString& what, double ours, double plain, double target) {
    Report(what, bench::TimesInTurn{ours, plain, ours / plain}, target);
}

void Report(const QString& what, const bench::TimesInTurn& times, double target) {
    const double ours = times.First;
    const double plain = times.Second;
    const double ratio = times.Ratio;
    Keep(QStringLiteral("%1 ours %2 ms   plain %3 ms   ratio %4 (target %5) %6")
             .arg(what, -44)
             .arg(ours, 9, 'f', 2)
             .arg(plain, 9, 'f', 2)
             .arg(ratio, 5, 'f', 2)
             .arg(target, 0, 'f', 1)
             .arg(QString::fromLatin1(Met(ratio <= target))));
}

void ReportMemory(const QString& what, double resident, double peak, double limit) {
    Keep(QStringLiteral("%1 VmRSS %2 MB   VmHWM %3 MB   (target under %4 MB) %5")
             .arg(what, -44)
             .arg(resident, 6, 'f', 1)
             .arg(peak, 6, 'f', 1)
             .arg(limit, 0, 'f', 0)
             .arg(QString::fromLatin1(Met(resident < limit))));
}

void PrintSummary() {
    std::printf("\nsummary:\n");
    for (const QString& line : Lines)
        std::printf("  %s\n", qPrintable(line));
}

} // namespace season

int main(int argc, char** argv) {
    ProgramClock::PinSystemZone(); // as the program starts
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    const season::Arguments arguments = season::ReadArguments(argc, argv, 100000);
    const int rows = arguments.Rows;
    const QString& mkdb = arguments.Mkdb;
    const QString& kept = arguments.Dir;
    const QString& only = arguments.Only;
    int runs = arguments.Runs;
    QTemporaryDir temporary;
    const QString installation = kept.isEmpty() ? temporary.filePath(QStringLiteral("instalacja")) : kept;
    if (!QFile::exists(installation + QStringLiteral("/merwast.mdb"))) {
        if (mkdb.isEmpty()) {
            std::fprintf(stderr, "usage: season_bench --mkdb PATH-TO-velmora-mkdb [--rows N] [--dir DIR] [--only PART]\n");
            return 2;
        }
        season::MakeInstallation(mkdb, installation, rows);
        season::AddBusyWeek(installation);
    }

    if (runs == 0)
        runs = rows >= 10000 ? 5 : 3;
    const auto part = [&](const char* name) { return only.isEmpty() || only == QLatin1String(name); };
    {
        season::Program program(installation);
        if (part("memory"))
            season::ListMemory(program);
        if (part("list"))
            season::DepositList(program, runs);
        if (part("calendar"))
            season::CalendarWeek(program, runs);
        if (part("export"))
            season::ListExport(program, rows, runs);
        if (part("save"))
            season::DepositSave(program, runs);
    }
    modJanus::Reset();
    season::PrintSummary();
    return 0;
}
