// Times MainModule::NextNumber for a contract template without reset mark ("BNNNNN": every stored
// number matches its pattern "B*") over a database of N contracts as velmora-mkdb --rows N builds
// it (default 100,000), against raw sqlite3 reading the same numbers on the same file with the
// equivalent LIKE and taking the same maximum; both in one run, the median of several calls.
// Usage: nextnumber_bench [rows]

#include "bench/BenchSupport.h"
#include "bench/DepositListBench.h"
#include "deposits/NextNumber.h"
#include "frame/ProgramValues.h"
#include "frame/basCommonSql.h"
#include "platform/dao/DBEngine.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>

namespace {

// The highest counter of the numbers matching the pattern, read as NextNumber reads them.
qint64 RawHighest(sqlite3* db, int position, int length) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT numer FROM MERWASTY WHERE numer LIKE ?", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, "B%", -1, SQLITE_STATIC);
    qint64 highest = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const QString number = text ? QString::fromUtf8(text) : QString();
        const auto counter = static_cast<qint64>(std::nearbyint(basCommon::ParseNumber(number.mid(position - 1, length))));
        highest = std::max(highest, counter);
    }
    sqlite3_finalize(st);
    return highest;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    QTemporaryDir dir;
    const QString path = bench::PrepareDepositDatabase(dir, rows);

    auto ws = dao::DBEngine::CreateWorkspace(QStringLiteral("bench"), QStringLiteral("QZVAdmin"), QStringLiteral("bench"));
    MainModule::dbMain = ws->OpenDatabase(path);
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_create_collation(raw, "JETTEXT", SQLITE_UTF8, nullptr, &bench::NoCase);

    const QString templateText = QStringLiteral("BNNNNN");
    QString number;
    qint64 highest = 0;
    const int runs = 7;
    const double ours = bench::MedianMs(runs, [&] {
        QDate today = QDate::currentDate();
        number = MainModule::NextNumber(QStringLiteral("MERWASTY"), QStringLiteral("numer"),
                                        QStringLiteral("wystawienie_data"), templateText, today, 0);
    });
    const double plain = bench::MedianMs(runs, [&] { highest = RawHighest(raw, 2, 5); });
    const QString expected = QStringLiteral("B%1").arg(highest + 1, 5, 10, QLatin1Char('0'));

    std::printf("NextNumber %s over %d contracts: %.2f ms (raw sqlite3 %.2f ms, %.2fx)\n",
                qPrintable(number), rows, ours, plain, plain > 0 ? ours / plain : 0.0);
    sqlite3_close(raw);
    MainModule::dbMain.reset();
    ws->Close();
    if (number != expected) {
        std::fprintf(stderr, "expected %s\n", qPrintable(expected));
        return 1;
    }
    return 0;
}
