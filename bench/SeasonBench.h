#pragma once

// The season benchmark: the day's heaviest operations in the program started on an installation
// made by velmora-mkdb --rows N, each against the plain way of doing the same work on the same
// file (raw sqlite3 with the same collation, a plain Qt widget, libxlsxwriter directly).

#include "bench/BenchSeam.h"
#include "bench/BenchSupport.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <sqlite3.h>

class XMDIForm;
class frmLista;

namespace season {

// One figure of the run: ours against the plain way, the ratio against its target.
void Report(const QString& what, double ours, double plain, double target);
// The same for two ways timed in turn: their medians and the median of the runs' ratios.
void Report(const QString& what, const bench::TimesInTurn& times, double target);
// A memory figure: resident and peak resident in MB against the limit.
void ReportMemory(const QString& what, double resident, double peak, double limit);
// The figures once more as a table, at the end of the run.
void PrintSummary();

// The command line of a run: --rows N, --mkdb PATH, --dir DIR, --only PART, --runs N.
struct Arguments {
    int Rows;
    QString Mkdb;
    QString Dir;
    QString Only;
    int Runs = 0;
};
Arguments ReadArguments(int argc, char** argv, int defaultRows);

// The installation velmora-mkdb makes in `dir` with `rows` contracts (and its further arguments,
// such as --demo); the administrator's password is Password.
inline const QString Password = QStringLiteral("bench");
QString MakeInstallation(const QString& mkdb, const QString& dir, int rows, const QStringList& more = {});

// The company's working hours (08:00 to 17:00, visits of 30 minutes) and a busy current week:
// two stations, each day booked from opening with a free half hour after every third visit.
void AddBusyWeek(const QString& dir);

// The program started on the installation as main() starts it, its employee logged on.
class Program {
public:
    explicit Program(const QString& dir);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    XMDIForm& Window() const { return *window_; }
    bench::BenchSeam& Seam() const { return seam_; }
    // Closes a child window as the navigator does and lets it go.
    void Close(QWidget* form);

    // A read-only raw connection to the database with the layer's collation.
    sqlite3* Raw() const { return raw_; }
    QString Dir() const { return dir_; }

private:
    QString dir_;
    bench::BenchSeam& seam_;
    std::unique_ptr<XMDIForm> window_;
    sqlite3* raw_ = nullptr;
};

// Opens the deposit list by its action and paints it.
frmLista& OpenDepositList();

// VmRSS and VmHWM of this process in MB, from /proc/self/status.
double ResidentMb(const char* field);

// The parts of the run, in their order.
void ListMemory(Program& program);
void DepositList(Program& program, int runs);
void CalendarWeek(Program& program, int runs);
void ListExport(Program& program, int rows, int runs);
void DepositSave(Program& program, int runs);

} // namespace season
