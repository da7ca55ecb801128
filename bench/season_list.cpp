// The deposit list opened by its action (its first screen and both sums) and refreshed with a
// contains criterion on the client, against raw sqlite3 filling a plain QTableWidget with the same
// first screen, sorted the same way, and the same two sums.
#include "bench/BenchSupport.h"
#include "bench/DepositListBench.h"
#include "bench/PlainList.h"
#include "bench/SeasonBench.h"

#include "deposits/frmLista.h"
#include "filters/CJanusFilterControl.h"
#include "grid/CJanus.h"
#include "platform/gridex/GridEX.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <cstdio>
#include <memory>

namespace season {
namespace {

const QString ClientCriterion = QStringLiteral("lient 12");

} // namespace

void DepositList(Program& program, int runs) {
    // The plain side sorts the numbers with the layer's own collation, as the window's database does
    // (the shared raw connection compares through QString, which is slower).
    sqlite3* raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(QDir(program.Dir()).filePath(QStringLiteral("merwast.mdb"))).constData(), &raw,
                    SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_create_collation(raw, "JETTEXT", SQLITE_UTF8, nullptr, &bench::JetCollation);
    const QString sql = QString::fromLatin1(bench::RawDepositListSql);
    QWidget host;
    host.resize(1280, 1024);
    bench::ShowExposed(host);

    frmLista* list = nullptr;
    std::unique_ptr<bench::PlainList> plain;
    const QString order = QStringLiteral(" ORDER BY MERWASTY.numer");
    const bench::TimesInTurn opening = bench::TimedInTurn(
        runs,
        [&] {
            if (list)
                program.Close(list);
            list = &OpenDepositList();
        },
        [&] {
            plain.reset();
            plain = std::make_unique<bench::PlainList>(host, QSize(1200, 1000));
            plain->Show(raw, sql, order, true);
        });
    const int listed = list->jgLista->RowCount();

    CJanusFilterControl& klient = *list->Janus()->colFilterControls.Item(QStringLiteral("klient"));
    klient.SetValue(ClientCriterion);
    const QString like = sql + QStringLiteral(" AND KLIENCI.nazwa LIKE '%") + ClientCriterion + QStringLiteral("%'");
    const bench::TimesInTurn filtered = bench::TimedInTurn(
        runs,
        [&] {
            list->Form_KeyUp(116, 0); // F5
            list->repaint();
        },
        [&] { plain->Show(raw, like, order, true); });
    const int filteredRows = list->jgLista->RowCount();
    const QString filteredPrice = list->txtSuma[1]->text();
    sqlite3_close(raw);
    klient.SetValue(QString());
    program.Close(list);

    std::printf("deposit list: %d rows; with the client criterion %d rows, price sum %s (plain %s)\n", listed,
                filteredRows, qPrintable(filteredPrice), qPrintable(plain->price.text()));
    Report("deposit list: first screen and sums", opening, 1.5);
    Report("deposit list: contains on the client", filtered, 1.5);
}

} // namespace season
