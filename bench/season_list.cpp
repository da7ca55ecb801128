// The deposit list opened by its action (its first screen and both sums) and refreshed with a
// contains criterion on the client, against raw sqlite3 filling a plain QTableWidget with the same
// first screen, sorted the same way, and the same two sums.
#include "bench/BenchSupport.h"
#include "bench/DepositListBench.h"
#include "bench/SeasonBench.h"

#include "deposits/frmLista.h"
#include "filters/CJanusFilterControl.h"
#include "grid/CJanus.h"
#include "platform/gridex/GridEX.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>

namespace season {
namespace {

constexpr int Screen = 50;
const QString ClientCriterion = QStringLiteral("lient 12");

// The plain window: a table of the first screen and the two sums under it, made inside an exposed
// host as the program's list is made inside its exposed main window.
class PlainList {
public:
    explicit PlainList(QWidget& host) : window(&host) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&table);
        layout->addWidget(&price);
        layout->addWidget(&quantity);
        window.resize(1200, 1000);
    }

    // Reads the first screen of the query and its sums into the widgets and paints them.
    void Show(sqlite3* raw, const QString& sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, (sql + QStringLiteral(" ORDER BY MERWASTY.numer")).toUtf8().constData(), -1, &st,
                           nullptr);
        const int columns = sqlite3_column_count(st);
        table.clearContents();
        table.setColumnCount(columns);
        table.setRowCount(Screen);
        int row = 0;
        for (; row < Screen && sqlite3_step(st) == SQLITE_ROW; ++row)
            for (int c = 0; c < columns; ++c)
                table.setItem(row, c, new QTableWidgetItem(QString::fromUtf8(
                                          reinterpret_cast<const char*>(sqlite3_column_text(st, c)))));
        table.setRowCount(row);
        sqlite3_finalize(st);
        const QByteArray sums = (QStringLiteral("SELECT sum(cena), sum(ilosc_suma) FROM (") + sql + ')').toUtf8();
        sqlite3_prepare_v2(raw, sums.constData(), -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) {
            price.setText(QLocale().toString(sqlite3_column_double(st, 0), 'f', 2));
            quantity.setText(QLocale().toString(sqlite3_column_int64(st, 1)));
        }
        sqlite3_finalize(st);
        window.show();
        window.repaint();
    }

    QWidget window;
    QTableWidget table;
    QLineEdit price;
    QLineEdit quantity;
};

} // namespace

void DepositList(Program& program, int runs) {
    // The plain side sorts the numbers with the layer's own collation, as the window's database does
    // (the shared raw connection compares through QString, which is slower).
    sqlite3* raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(QDir(program.Dir()).filePath(QStringLiteral("merwast.mdb"))).constData(), &raw,
                    SQLITE_OPEN_READONLY, nullptr);
    sqlite3_create_collation(raw, "JETTEXT", SQLITE_UTF8, nullptr, &bench::JetCollation);
    const QString sql = QString::fromLatin1(bench::RawDepositListSql);
    QWidget host;
    host.resize(1280, 1024);
    bench::ShowExposed(host);

    frmLista* list = nullptr;
    std::unique_ptr<PlainList> plain;
    const auto [opening, plainOpening] = bench::AlternatingMediansMs(
        runs,
        [&] {
            if (list)
                program.Close(list);
            list = &OpenDepositList();
        },
        [&] {
            plain.reset();
            plain = std::make_unique<PlainList>(host);
            plain->Show(raw, sql);
        });
    const int listed = list->jgLista->RowCount();

    CJanusFilterControl& klient = *list->Janus()->colFilterControls.Item(QStringLiteral("klient"));
    klient.SetValue(ClientCriterion);
    const QString like = sql + QStringLiteral(" AND KLIENCI.nazwa LIKE '%") + ClientCriterion + QStringLiteral("%'");
    const auto [filtered, plainFiltered] = bench::AlternatingMediansMs(
        runs,
        [&] {
            list->Form_KeyUp(116, 0); // F5
            list->repaint();
        },
        [&] { plain->Show(raw, like); });
    const int filteredRows = list->jgLista->RowCount();
    const QString filteredPrice = list->txtSuma[1]->text();
    sqlite3_close(raw);
    klient.SetValue(QString());
    program.Close(list);

    std::printf("deposit list: %d rows; with the client criterion %d rows, price sum %s (plain %s)\n", listed,
                filteredRows, qPrintable(filteredPrice), qPrintable(plain->price.text()));
    Report("deposit list: first screen and sums", opening, plainOpening, 1.5);
    Report("deposit list: contains on the client", filtered, plainFiltered, 1.5);
}

} // namespace season
