// The season benchmark: the day's heaviest operations in the program started on an installation
// made by velmora-mkdb --rows N (default 100,000), each against the plain way on the same file:
// the deposit list's first screen and a criterion on the client, the calendar's week, the .xlsx
// export of 10,000 rows, and the program's resident memory with the list open. Prints each figure
// with its ratio and target, then all of them as a table.
//
//   season_bench --mkdb PATH-TO-velmora-mkdb [--rows N]

#include "bench/SeasonBench.h"

#include "grid/modJanus.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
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
    const double ratio = ours / plain;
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    int rows = 100000;
    QString mkdb;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--rows") == 0)
            rows = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--mkdb") == 0)
            mkdb = QString::fromLocal8Bit(argv[i + 1]);
    }
    if (mkdb.isEmpty()) {
        std::fprintf(stderr, "usage: season_bench --mkdb PATH-TO-velmora-mkdb [--rows N]\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString installation = dir.filePath(QStringLiteral("instalacja"));
    season::MakeInstallation(mkdb, installation, rows);
    season::AddBusyWeek(installation);

    const int runs = rows >= 10000 ? 5 : 3;
    {
        season::Program program(installation);
        season::ListMemory(program);
        season::DepositList(program, runs);
        season::CalendarWeek(program, runs);
        season::ListExport(program, rows, runs);
    }
    modJanus::Reset();
    season::PrintSummary();
    return 0;
}
